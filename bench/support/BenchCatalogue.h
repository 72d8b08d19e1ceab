// A large catalogue for the benchmarks, made inside the database in one transaction.
#pragma once

class DbAccessor;

// Fills MOVIE with movies rows (movie i in the folder "/bench/videos/f<i / 100>/", with
// a fingerprint of its own) and SCORE with scoreRows of them (every movies / scoreRows-th
// movie, with a score, a view count and, for every third, a comment). False when a
// statement fails.
bool FillBenchCatalogue(DbAccessor& db, int movies, int scoreRows);
