// Catalogue databases for tests.
#include "CatalogueFixture.h"

#include "DbAccessor.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include "TestPaths.h"

// Returns an empty text rather than path on failure, so a caller checks for emptiness before
// opening; the third wxCopyFile argument overwrites, so a database left at path by an earlier run
// is replaced.
wxString CopyTemplateDatabase(const wxString& path)
{
    const wxString source = ProgramDir() + "/nodata.db";
    if (!wxFileName::FileExists(source) || !wxCopyFile(source, path, true))
        return wxString();
    return path;
}

MovieRec MakeMovieRec(const wxString& path, const wxString& fingerprint, const wxString& length,
                      const wxString& size)
{
    MovieRec rec;
    rec[MovieRec::MOVIE_NAME] = fingerprint;
    rec[MovieRec::MOVIE_PATH] = path;
    rec[MovieRec::MOVIE_LENGTH] = length;
    rec[MovieRec::MOVIE_SIZE] = size;
    // Fixed dates and codecs make records differ only in the four given fields.
    rec[MovieRec::LAST_DATE] = "2024/01/02 03:04:05";
    rec[MovieRec::FILE_DATE] = "2024/01/02 03:04:05";
    rec[MovieRec::REGIST_DATE] = "2024/01/03 03:04:05";
    rec[MovieRec::VIDEO] = "H264";
    rec[MovieRec::AUDIO] = "AAC";
    return rec;
}

wxArrayString CataloguedPaths(DbAccessor& db)
{
    MovieRecList rows;
    db.SelectFromMovie(rows, "", "", SortMovie::SORT_NONE, 1, "", true);
    wxArrayString paths;
    for (const MovieRec* rec : rows)
        paths.Add((*rec)[MovieRec::MOVIE_PATH]);
    // Sorted so a test can compare with an expected list whatever order the query gave the rows
    // in.
    paths.Sort();
    return paths;
}
