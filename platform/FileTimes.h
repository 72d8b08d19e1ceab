// File times that the Windows file system keeps and Linux may not.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

namespace platform {

// The file's creation (birth) time where the file system records one, else its
// modification time. False when the file cannot be examined.
bool GetCreationTime(const wxString& path, wxDateTime* created);

// The file's modification time; false when the file cannot be examined.
bool GetModificationTime(const wxString& path, wxDateTime* modified);

} // namespace platform
