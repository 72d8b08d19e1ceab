// The file:// address of a local path: pure text, no file is looked at.
#pragma once

#include <wx/string.h>

namespace platform {

// The file:// address of an absolute path, with every byte outside the unreserved
// set percent-encoded, so '#', '%', '?' and blanks survive.
wxString FileUrl(const wxString& path);

} // namespace platform
