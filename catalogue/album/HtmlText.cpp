// HTML escaping of the texts of album rows and exported pages.
#include "HtmlText.h"

void AppendHtmlEscaped(wxString& out, const wxString& text)
{
    // Most names need nothing: append runs of plain characters in one piece.
    const wxString::const_iterator end = text.end();
    wxString::const_iterator run = text.begin();
    for (wxString::const_iterator it = run; it != end; ++it) {
        const wxChar* reference = nullptr;
        switch ((*it).GetValue()) {
        case '&':
            reference = wxS("&amp;");
            break;
        case '<':
            reference = wxS("&lt;");
            break;
        case '>':
            reference = wxS("&gt;");
            break;
        case '"':
            reference = wxS("&quot;");
            break;
        case '\'':
            reference = wxS("&#39;");
            break;
        default:
            continue;
        }
        out.append(run, it);
        out += reference;
        run = it + 1;
    }
    out.append(run, end);
}

wxString HtmlEscape(const wxString& text)
{
    wxString out;
    out.reserve(text.length() + text.length() / 8);
    AppendHtmlEscaped(out, text);
    return out;
}
