// Small text and string-array helpers.
#include "StringUtil.h"

// Returns dest's full count after appending, not the number of elements added.
int ArrayStringAppend(wxArrayString* dest, const wxArrayString* source)
{
    for (const wxString& s : *source)
        dest->Add(s);
    return static_cast<int>(dest->GetCount());
}

wxString BytesToText(const std::string& bytes)
{
    if (bytes.empty())
        return wxString();
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 gives an empty string for invalid UTF-8. Because the input is not empty, an empty
    // result means it was not UTF-8, and Latin-1 maps each byte to one character.
    if (text.empty())
        text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    return text;
}
