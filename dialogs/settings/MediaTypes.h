// Which program plays or shows a path, by its extension.
#pragma once

#include "MediaKind.h"

#include <wx/string.h>

struct ConfigValues;

// The program for the path: for a movie the player whose list holds the extension, 4
// before 3 before 2, else player 1; for an image the viewers in the same way; empty for
// anything else. The chosen path is returned as set, also when it is empty.
wxString MediaProgramOfPath(const wxString& path, const ConfigValues& values);
