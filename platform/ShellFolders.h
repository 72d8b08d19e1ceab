// The user's special folders, asked for by their Windows shell-folder names.
#pragma once

#include <wx/string.h>

namespace platform {

// "Personal" is the user's documents folder, "My Video" the videos folder, as the
// desktop's user-dirs.dirs names them. A documents folder that is not configured
// or missing falls back to ~/Documents when that exists, else the home folder.
// A videos folder that is not configured, is the home folder itself or does not
// exist gives the empty text, as does any other name.
wxString ShellFolder(const wxString& name);

// The folder that user-dirs.dirs gives for a key such as "XDG_VIDEOS_DIR", with
// $HOME expanded; empty when the file or the key is missing.
wxString UserDirsEntry(const wxString& key);

} // namespace platform
