// Media files made at test time with the system's ffmpeg.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

struct ClipOptions {
    int seconds = 5;
    int width = 320;
    int height = 240;
    int rate = 25;
    bool audio = true;
    bool timestamp = false; // draw the running time into the picture
    // The picture: an ffmpeg test source that takes a duration ("testsrc", "testsrc2",
    // "smptehdbars", "rgbtestsrc" ...), drawn at the size and rate above.
    wxString source = "testsrc";
};

// Runs the system ffmpeg with the arguments (after "-nostdin -y -loglevel error");
// true when it exited with 0.
bool RunFfmpeg(const wxArrayString& args);
// A test-pattern clip (with a sine tone when audio) at path; the container follows
// the path's extension (.mp4, .avi, .mkv, .mts, .wmv ...).
bool MakeClip(const wxString& path, const ClipOptions& options = ClipOptions());
// A still JPEG picture of the size at path.
bool MakeStill(const wxString& path, int width = 320, int height = 240);
// The same, each with what went wrong in *report when it fails: the ffmpeg command
// line, its exit code and its error output.
bool RunFfmpeg(const wxArrayString& args, wxString* report);
bool MakeClip(const wxString& path, const ClipOptions& options, wxString* report);
bool MakeStill(const wxString& path, int width, int height, wxString* report);
// The image size of a picture file read by ffprobe-free means (the JPEG/PNG header
// through ffmpeg); false when it cannot be read.
bool ImageSize(const wxString& path, int* width, int* height);
