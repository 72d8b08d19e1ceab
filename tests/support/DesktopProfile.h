// A user profile as a desktop sets it up: a home folder whose ~/.config/user-dirs.dirs
// names a documents and a videos folder.
#pragma once

#include <wx/string.h>

// Makes home (emptied first) with .config/user-dirs.dirs naming home/Documents and
// home/Videos, and both folders; false when a part cannot be written.
bool MakeDesktopProfile(const wxString& home);
