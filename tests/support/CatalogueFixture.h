// Catalogue databases for tests: a fresh copy of the built template and handy records.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "MovieRec.h"

// Copies the program folder's "nodata.db" to `path` (overwriting) and returns `path`;
// an empty text when the template is missing or the copy fails.
wxString CopyTemplateDatabase(const wxString& path);

// A record ready for DbAccessor::InsertIntoMovieRec; the other fields hold plain values
// ("2024/01/02 03:04:05" dates, "H264" video, "AAC" audio).
MovieRec MakeMovieRec(const wxString& path,
                      const wxString& fingerprint = "0123456789abcdef0123456789abcdef",
                      const wxString& length = "60", const wxString& size = "1000");

class DbAccessor;

// The paths of every MOVIE row of db, sorted.
wxArrayString CataloguedPaths(DbAccessor& db);
