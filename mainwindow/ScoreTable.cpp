// Saving and restoring the SCORE table.
#include "ScoreTable.h"

#include <wx/filename.h>

#include "DbAccessor.h"

namespace ScoreTable {

int Save(DbAccessor& db)
{
    MovieRecList movies;
    db.SelectFromMovieWithScore(movies);
    wxArrayString fingerprints, scores, views, comments;
    for (auto node = movies.GetFirst(); node; node = node->GetNext()) {
        const MovieRec& movie = *node->GetData();
        // A file that is gone loses its row.
        if (!wxFileName::FileExists(movie[MovieRec::MOVIE_PATH]))
            continue;
        fingerprints.Add(movie[MovieRec::MOVIE_NAME]);
        scores.Add(movie[MovieRec::SCORE]);
        views.Add(movie[MovieRec::VIEW_COUNT]);
        comments.Add(movie[MovieRec::COMMENT1]);
    }
    return db.InsertIntoScore(fingerprints, scores, views, comments);
}

int Restore(DbAccessor& db)
{
    ScoreRecList rows;
    int rc = db.SelectScore(rows);
    if (rc != 0)
        return rc;
    // One transaction: one journal commit for the whole table instead of one per row.
    rc = db.UpdateMovie("BEGIN");
    if (rc != 0)
        return rc;
    for (auto node = rows.GetFirst(); node; node = node->GetNext()) {
        const ScoreRec& row = *node->GetData();
        const wxString score = SqlIntegerText(row.m_score);
        const wxString view = SqlIntegerText(row.m_view);
        if (score.empty() || view.empty())
            continue; // no number: the statement could not run
        db.UpdateMovie(wxString::Format("UPDATE MOVIE SET score = %s, view_count = %s, "
                                        "comment1 = '%s' WHERE movie_name = '%s'",
                                        score, view, EscapeSingleQuort(row.m_comment),
                                        EscapeSingleQuort(row.m_movie_name)));
    }
    rc = db.UpdateMovie("COMMIT");
    if (rc != 0)
        db.UpdateMovie("ROLLBACK");
    return rc;
}

} // namespace ScoreTable
