// ffmpeg's description of a media file: what "ffmpeg -i FILE" writes to standard error.
#pragma once

#include <wx/string.h>

// The report without the file's own name, which ffmpeg repeats in its "Input #0, ...
// from '<name>':" line (and in its error lines): a name such as "Duration: 00:10:00.avi"
// must not be read as the file's length or streams. The name is removed in the form it
// has in the report as SyncExecute captures it: its line ends each made "\n", each line
// read as UTF-8 or else as Latin-1, and the control characters that ffmpeg's log
// replaces shown as '?'.
wxString ReportWithoutFileName(const wxString& report, const wxString& path);
