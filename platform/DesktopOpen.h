// Opening folders, files and addresses with the desktop's programs.
#pragma once

#include <wx/string.h>

namespace platform {

// Opens a folder in the desktop's file manager (xdg-open); false when no opener started.
bool OpenFolder(const wxString& folder);

// Opens a file with the program the desktop associates with it (xdg-open). With
// wait, returns only when the opener has ended.
bool OpenFile(const wxString& path, bool wait = false);

// Shows a file selected in the desktop's file manager (org.freedesktop.FileManager1
// ShowItems over the session bus); where no file manager answers, opens its folder.
bool SelectFile(const wxString& path);

} // namespace platform
