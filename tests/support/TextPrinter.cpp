// The printer of texts in test failure messages.
#include "TextPrinter.h"

void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_str().data() << '"';
}
