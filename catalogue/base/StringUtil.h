// Small text and string-array helpers.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>

// Appends the elements of source to dest in order; returns dest's new count.
int ArrayStringAppend(wxArrayString* dest, const wxArrayString* source);

// Bytes as text: UTF-8 when they are valid UTF-8, else Latin-1, so nothing is lost.
wxString BytesToText(const std::string& bytes);
