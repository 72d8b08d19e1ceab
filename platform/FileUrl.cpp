// Percent-encoding and file:// addresses of paths.
#include "FileUrl.h"

#include <cstring>

namespace platform {

wxString PercentEncoded(const wxString& text, const char* alsoKept)
{
    static const char hex[] = "0123456789ABCDEF";
    const wxScopedCharBuffer utf8 = text.utf8_str();
    wxString encoded;
    for (size_t i = 0; i < utf8.length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8.data()[i]);
        // Unreserved ASCII and the bytes of alsoKept stay as they are. The zero test stops strchr
        // from matching alsoKept's terminator when the text holds a NUL byte.
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
            (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~' ||
            (c != 0 && std::strchr(alsoKept, c) != nullptr);
        if (keep) {
            encoded += wxUniChar(c);
        } else {
            encoded += '%';
            // This writes two upper-case hex digits: byte 0xC3 gives %C3, and a blank gives %20.
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}

wxString FileUrl(const wxString& path) { return "file://" + PercentEncoded(path, "/"); }

} // namespace platform
