// A string array written in place: Strings({"ffmpeg", "-i", path}).
#pragma once

#include <initializer_list>
#include <wx/arrstr.h>

// One element of Strings(): narrow literals are read as UTF-8, whatever the locale.
struct ListText {
    ListText(const char* utf8) : text(wxString::FromUTF8(utf8)) {}
    ListText(const wchar_t* wide) : text(wide) {}
    ListText(const wxString& value) : text(value) {}
    wxString text;
};

inline wxArrayString Strings(std::initializer_list<ListText> items)
{
    wxArrayString array;
    for (const ListText& item : items)
        array.Add(item.text);
    return array;
}
