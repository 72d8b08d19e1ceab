// The info file "_info.Clipfolio.utf8.txt" that the main program writes into the temp
// folder before each run: the output folder and the media file, one a line.
#pragma once

#include <wx/string.h>

// The info file's path in the temp folder.
wxString InfoFilePath();

// When the file at path holds exactly two lines, the first goes to output and the
// second to input, and the answer is true; otherwise nothing changes. UTF-8 unless
// a byte-order mark says otherwise.
bool ReadInfoFile(const wxString& path, wxString* output, wxString* input);
