// Framepick's command line: the option table, the values of one run and the image names.
#pragma once

#include <wx/arrstr.h>
#include <wx/cmdline.h>
#include <wx/string.h>

extern const wxCmdLineEntryDesc cmdLineDesc[];

// The values of one run; options that are not given keep these defaults.
struct SnapshotOptions {
    long duration = -1; // seconds; -1: find the length, 0: a still picture
    wxString appname; // shown in the summary only
    wxString output = "."; // folder of the images
    wxString id; // stem of the image names; empty: the file's fingerprint
    wxString size; // "WxH" for the tools; empty: the frame size of the file
    long counts = 1; // number of images
    long method = 0; // 0 to 9 mplayer, 10 and above ffmpeg
    wxString input; // the media file
};

// Takes the input file and every option that the parsed command line holds.
SnapshotOptions ReadOptions(const wxCmdLineParser& parser);

// The most images one strip holds; more would only exhaust memory or the tools'
// argument lists.
constexpr long kMaxImageCount = 999;

// Why the options cannot make a strip, or empty when they can: more images than a strip
// holds, or an identifier holding a '/', which would name images outside the output folder.
wxString RefusalOfOptions(const SnapshotOptions& options);

// Why the input cannot be read, or empty when it can: it is an empty name, or it exists
// and is no regular file (a FIFO, a device, a folder), which a tool would wait on or
// read for ever. A missing file is left to the tools, which find nothing in it.
wxString RefusalOfInput(const wxString& input);

// Image k (from 1): the output folder, the identifier, "_", k as two or more digits, ".jpg".
wxString ImageName(const wxString& output, const wxString& id, long k);

// Images 1 ... count.
wxArrayString ImageNames(const wxString& output, const wxString& id, long count);

// The method the input's extension demands: ffmpeg for m2ts and mts, mplayer for wmv.
long MethodForInput(const wxString& input, long method);
