// The info file "_info.Clipfolio.utf8.txt" that the main program writes into the temp
// folder before each run: the output folder and the media file, one a line.
#pragma once

#include <wx/string.h>

// The info file's path in the temp folder.
wxString InfoFilePath();

// When the file at path holds exactly two lines, the first goes to output and the
// second to input, and the answer is true; otherwise nothing changes. The lines are file
// names as the system keeps them (UTF-8, and a name that is not UTF-8 in its own bytes)
// unless a UTF-16 or UTF-32 byte-order mark says otherwise.
bool ReadInfoFile(const wxString& path, wxString* output, wxString* input);
