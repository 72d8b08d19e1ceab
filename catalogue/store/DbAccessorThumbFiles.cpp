// The store's thumbnail-file operations: deleting strips and pruning rows of vanished files.
#include "DbAccessor.h"
#include "ThumbLayout.h"

#include <wx/filefn.h>

void DbAccessor::DeleteThumbFile(const wxString& fingerprint, const wxString& thumbRoot,
                                 const ThumbStyle& style)
{
    // Only a real fingerprint names thumbnail files: a damaged or hostile MOVIE_NAME
    // such as "../../x" must never reach a path that gets deleted.
    if (!ThumbLayout::IsFingerprint(fingerprint))
        return;
    // The count includes the caller's own row: two or more means the strip is shared.
    if (CountMovieName(fingerprint) >= 2)
        return;
    const wxString styleDir = ThumbLayout::StyleDir(thumbRoot, style);
    for (int i = 1; i <= style.number; ++i) {
        const wxString image = ThumbLayout::ImagePath(styleDir, fingerprint, i);
        if (!wxFileExists(image))
            break;
        wxRemoveFile(image);
    }
}

void DbAccessor::DeleteThumbFilesByFolder(const wxString& folder, const wxString& thumbRoot,
                                          const ThumbStyle& style, bool showAll)
{
    MovieRecList rows;
    SelectFromMovie(rows, folder, wxEmptyString, SortMovie::SORT_NONE, 0, wxEmptyString, showAll);
    for (const MovieRec* rec : rows)
        DeleteThumbFile((*rec)[MovieRec::MOVIE_NAME], thumbRoot, style);
}

int DbAccessor::DeleteErasedMovieRec(const wxString& /*thumbRoot*/, const ThumbStyle& /*style*/,
                                     const wxString& folder, bool showAll)
{
    // The strips of pruned rows stay: a file registered again with the same content
    // finds its thumbnails complete.
    MovieRecList rows;
    SelectFromMovie(rows, folder, wxEmptyString, SortMovie::SORT_NONE, 0, wxEmptyString, showAll);
    for (const MovieRec* rec : rows) {
        const wxString& path = (*rec)[MovieRec::MOVIE_PATH];
        if (!wxFileExists(path))
            DeleteMovieRec(path);
    }
    return static_cast<int>(rows.GetCount());
}
