// A string array written in place: Strings({"ffmpeg", "-i", path}).
#pragma once

#include <initializer_list>
#include <wx/arrstr.h>

// One element of Strings(): narrow literals are read as UTF-8, whatever the locale.
struct ListText {
    ListText(const char* text) : text(wxString::FromUTF8(text)) {}
    ListText(const wchar_t* text) : text(text) {}
    ListText(const wxString& text) : text(text) {}
    wxString text;
};

inline wxArrayString Strings(std::initializer_list<ListText> items)
{
    wxArrayString array;
    for (const ListText& item : items)
        array.Add(item.text);
    return array;
}
