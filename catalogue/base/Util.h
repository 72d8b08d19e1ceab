// File comparison, and the file dump and debug log that nothing calls.
#pragma once

#include <wx/string.h>

// True when both files exist and have the same content.
bool IsSameFile(const wxString& a, const wxString& b);

// The file's bytes, each as a signed 8-bit decimal number without separators.
bool GetFile(const wxString& path, wxString* out);

// Appends a line (after "-----" when separatorLine) to the debug log on the desktop.
void dp(const wxString& text, bool separatorLine);
