// Quoting of texts and checking of numbers for SQL statements.
#include "SqlText.h"

#include <cerrno>
#include <cstdlib>

// Doubles each quote while copying, so it's becomes it''s; the eight extra reserved characters
// only limit reallocation.
wxString EscapeSingleQuort(const wxString& text)
{
    wxString escaped;
    escaped.reserve(text.length() + 8);
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        escaped += *it;
        if (*it == '\'')
            escaped += '\'';
    }
    return escaped;
}

// The length cap and the digit scan run before strtoll, so strtoll never sees blanks or other
// characters it would skip or stop at. A lone sign fails at pos == size.
bool ParseSqlInteger(const wxString& text, long long* value)
{
    const std::string ascii = text.ToStdString(wxConvUTF8);
    if (ascii.empty() || ascii.size() > 24)
        return false;
    size_t pos = (ascii[0] == '-' || ascii[0] == '+') ? 1 : 0;
    if (pos == ascii.size())
        return false;
    for (size_t i = pos; i < ascii.size(); ++i) {
        if (ascii[i] < '0' || ascii[i] > '9')
            return false;
    }
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(ascii.c_str(), &end, 10);
    if (errno == ERANGE || end == nullptr || *end != '\0')
        return false;
    *value = parsed;
    return true;
}

// Formatting the parsed value normalises the text: "+007" gives "7", "-0" gives "0", and "12a"
// gives an empty text.
wxString SqlIntegerText(const wxString& text)
{
    long long value = 0;
    if (!ParseSqlInteger(text, &value))
        return wxString();
    return wxString::Format("%lld", value);
}
