// Saving and restoring the SCORE table.
#include "ScoreTable.h"

#include <wx/filename.h>

#include "DbAccessor.h"

#include <vector>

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
    const int rc = db.SelectScore(rows);
    if (rc != 0)
        return rc;
    std::vector<DbAccessor::MovieScore> scores;
    scores.reserve(rows.GetCount());
    for (auto node = rows.GetFirst(); node; node = node->GetNext()) {
        const ScoreRec& row = *node->GetData();
        DbAccessor::MovieScore entry;
        if (!ParseSqlInteger(row.m_score, &entry.score) ||
            !ParseSqlInteger(row.m_view, &entry.view))
            continue; // no number: the statement could not run
        entry.fingerprint = row.m_movie_name;
        entry.comment = row.m_comment;
        scores.push_back(entry);
    }
    // One transaction and one prepared statement: one journal commit for the whole table,
    // and no statement text to compile per row.
    return db.UpdateMovieScores(scores);
}

} // namespace ScoreTable
