// Where a file of the newest build is downloaded to and which installed file it replaces.
#pragma once

#include <wx/string.h>

// The temp folder with its separator, followed by the server name unchanged.
wxString UpdateDownloadPath(const wxString& serverName);

// The installed file, relative to the program folder: the server name with every
// ".new" removed, then every "---" read as a folder separator
// ("cores---tool.exe.new" is "cores/tool.exe").
wxString UpdateTargetPath(const wxString& serverName);

// True when the server name is a plain file name for the temp folder (no separator,
// drive, parent-folder part, double quote or control character) and its target path
// stays inside the program folder (relative, every part a real name).
bool IsSafeServerName(const wxString& serverName);
