// The view date that a counted play stores with the movie.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

// "YYYY-MM-DD HH:MM:SS" of the local time when.
wxString ViewDateText(const wxDateTime& when);
