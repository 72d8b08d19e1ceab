// HTML escaping of the texts of album rows and exported pages.
#include "HtmlText.h"

wxString HtmlEscape(const wxString& text)
{
    wxString out;
    out.reserve(text.length() + text.length() / 8);
    for (wxUniChar c : text) {
        switch (c.GetValue()) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c; break;
        }
    }
    return out;
}
