// Texts in test failure messages: GoogleTest finds this printer for wxString, so an
// assertion on a title, a path or a status text shows the text, in double quotes and
// as UTF-8, and not the codes of its characters.
#pragma once

#include <wx/string.h>

#include <ostream>

void PrintTo(const wxString& text, std::ostream* out);
