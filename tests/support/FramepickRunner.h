// Runs the snapshot tool Framepick as a child, with a home folder (and so a temp
// folder) of its own, and reads the pictures it makes.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

struct FramepickRun {
    wxString program; // the Framepick to start; empty: the one of the program folder
    wxString home; // HOME of the run: its temp folder is home/.Reelkeep10.dir/temp
    wxString folder; // current folder of the run; empty: unchanged
    bool replacePath =
        false; // PATH becomes path (empty: only the tools beside the program are found)
    wxString path;
    wxArrayString environment; // more "NAME=value" settings of the run
};

struct FramepickResult {
    long code = -2;
    wxString out;
    wxString err;
};

// The temp folder that a run with this home folder uses, with a trailing "/".
wxString FramepickTempDir(const wxString& home);

// Runs Framepick with args; the run's temp folder is created first.
FramepickResult RunFramepick(const FramepickRun& run, const wxArrayString& args);

// The mean brightness (0 to 255) of a picture file, read through ffmpeg; -1 when it
// cannot be read.
double MeanLuma(const wxString& path);
