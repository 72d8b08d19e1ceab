// The SCORE table keeps each fingerprint's score, view count and comment, so that they
// survive a rebuild of the MOVIE rows; these two calls keep it in step with MOVIE.
#pragma once

class DbAccessor;

namespace ScoreTable {

// Rewrites SCORE from the MOVIE rows that have a score or a comment and whose file still
// exists, in one transaction. Call it after every change of a score, comment or view
// count. Returns the result code of the rewrite.
int Save(DbAccessor& db);

// Gives every MOVIE row whose fingerprint SCORE knows, copies under other paths
// included, the score, view count and comment kept there, in one transaction. A row of
// SCORE whose numbers are no integers is left out. Returns the result code of reading
// SCORE when that fails, else that of the commit.
int Restore(DbAccessor& db);

} // namespace ScoreTable
