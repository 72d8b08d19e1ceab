// Texts placed into the album's HTML: escaped, so that a name or comment shows as written.
#pragma once

#include <wx/string.h>

// text with &, <, >, " and ' replaced by their character references, so it stays text
// inside an element or a quoted attribute.
wxString HtmlEscape(const wxString& text);
// Appends HtmlEscape(text) to out without making the escaped copy first.
void AppendHtmlEscaped(wxString& out, const wxString& text);
