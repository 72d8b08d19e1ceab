// The update description's address and when the update dialog is due.
#include "UpdateCheck.h"

#include "ServerDefinedParam.h"
#include "UpdateSettings.h"

const wxString UpdateDescriptionPath = "/reelkeep/dl/reelkeep10-update/";

namespace {

// text with every byte outside the unreserved characters of an address as %XX.
wxString QueryValue(const wxString& text)
{
    static const char hex[] = "0123456789ABCDEF";
    wxString encoded;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // Works on UTF-8 bytes, so one character may give several escapes: "é" (bytes C3 A9) becomes
    // "%C3%A9", a space "%20".
    for (size_t i = 0; i < utf8.length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8.data()[i]);
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
            (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (keep) {
            encoded += wxUniChar(c);
        } else {
            encoded += '%';
            // The high four bits first: byte 0x2F gives "%2F".
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}

} // namespace

wxString UpdateDescriptionAddress(const wxString& server, const wxString& productCode,
                                  const wxString& version)
{
    wxString base = server;
    base.Trim(true).Trim(false);
    while (base.EndsWith("/"))
        base.RemoveLast();
    // A server text that IsWebAddress rejects gives an empty address.
    if (!IsWebAddress(base))
        return wxString();
    return base + UpdateDescriptionPath + "?app=" + QueryValue(productCode) +
        "&ver=" + QueryValue(version);
}

bool UpdateDialogDue(bool manual, const wxString& version, const wxString& build,
                     const ServerDefinedParam& param, const wxString& announcedNotice)
{
    if (manual)
        return true;
    if (version != param.m_latest_version)
        return true;
    if (build != param.m_latest_build)
        return true;
    // Compared as text, not as numbers: a notice "9" counts as newer than an announced "10".
    return param.m_latest_notice.compare(announcedNotice) > 0;
}
