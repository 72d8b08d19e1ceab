// The private folder and its temp folder, shared by both programs.
#pragma once

#include <wx/string.h>

// The private folder "~/.Reelkeep10.dir/", with its trailing separator.
wxString PrivateDir();
// The temp folder "~/.Reelkeep10.dir/temp/", with its trailing separator; not created.
wxString TempDir();
// Creates the private folder and its temp folder, each 0700; false when either is missing after.
bool MakeTempDir();
// Deletes every file below the temp folder, in its sub folders too, keeping the folders.
// Links are removed, never followed, so nothing outside the temp folder is touched.
void EmptyTempDir();
