// Helpers that put texts and numbers into SQL statements safely.
#pragma once

#include <wx/string.h>

// A copy of the text in which every single quote is doubled, so that it can stand
// between single quotes in an SQL literal. Every other character is copied unchanged.
wxString EscapeSingleQuort(const wxString& text);

// Reads a decimal integer (an optional sign and digits, nothing else) into *value.
// Returns false for an empty text, any other character or a number out of range.
bool ParseSqlInteger(const wxString& text, long long* value);

// The decimal integer of a text, formatted for standing unquoted in a statement;
// empty when the text holds no decimal integer.
wxString SqlIntegerText(const wxString& text);
