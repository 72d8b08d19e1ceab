// What a path is by its extension: a movie, a still picture, or nothing the catalogue keeps.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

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
