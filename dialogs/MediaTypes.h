// What a path is by its extension, and which program plays or shows it.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

struct ConfigValues;

// The kind of a path, as a plain integer.
enum MediaType {
    MEDIA_TYPE_NONE = 0, // not catalogued
    MEDIA_TYPE_MOVIE = 1, // extension in the movie list
    MEDIA_TYPE_IMAGE = 2 // extension in the image list
};

// The lower-cased text after the last dot of the path's last component; empty without a dot.
wxString LowerExtensionOf(const wxString& path);

// MEDIA_TYPE_MOVIE when the extension is in movieExts (this wins when both lists hold
// it), MEDIA_TYPE_IMAGE when it is in imageExts, else MEDIA_TYPE_NONE.
int MediaTypeOfPath(const wxString& path, const wxArrayString& movieExts,
                    const wxArrayString& imageExts);

// The program for the path: for a movie the player whose list holds the extension, 4
// before 3 before 2, else player 1; for an image the viewers in the same way; empty for
// anything else. The chosen path is returned as set, also when it is empty.
wxString MediaProgramOfPath(const wxString& path, const ConfigValues& values);
