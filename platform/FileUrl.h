// Percent-encoding, and the file:// address of a local path: pure text, no file is looked at.
#pragma once

#include <wx/string.h>

namespace platform {

// text as UTF-8 with every byte outside the unreserved characters of an address
// (letters, digits, "-_.~") and outside alsoKept written as %XX.
wxString PercentEncoded(const wxString& text, const char* alsoKept = "");

// The file:// address of an absolute path, with every byte outside the unreserved
// set percent-encoded, so '#', '%', '?' and blanks survive.
wxString FileUrl(const wxString& path);

} // namespace platform
