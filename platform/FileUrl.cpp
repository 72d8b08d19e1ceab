// file:// addresses of paths.
#include "FileUrl.h"

#include <string>

namespace platform {

wxString FileUrl(const wxString& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string bytes(path.utf8_str().data());
    wxString url = "file://";
    for (unsigned char c : bytes) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
        if (keep) {
            url += wxUniChar(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

} // namespace platform
