// The benchmarks' large catalogue.
#include "BenchCatalogue.h"

#include "DbAccessor.h"

bool FillBenchCatalogue(DbAccessor& db, int movies, int scoreRows)
{
    // A recursive CTE counts i from 0 up to movies - 1, and row i becomes movie_id i + 1. The
    // doubled %% survive Format as the single % that SQLite's printf reads. For i = 250 that gives
    // the hex text of 250 padded to 32 digits, the path "/bench/videos/f0002/movie 000250.avi" and
    // the length 310.
    const wxString insert = wxString::Format(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %d) "
        "INSERT INTO MOVIE SELECT i + 1, printf('%%032x', i), "
        "printf('/bench/videos/f%%04d/movie %%06d.avi', i / 100, i), 60 + i %% 7000, "
        "1000000 + i, '2020/01/02 03:04:05', '2020/01/02 03:04:05', '2020/01/03 03:04:05', "
        "0, 0, '', '', 'Video: h264 (High), yuv420p, 1920x1080', 'Audio: aac (LC), 48000 Hz', "
        "'', '', '', '', '', '', '', '' FROM n",
        movies);
    // Every so many movies have a SCORE row, as a catalogue in use may have.
    const wxString scores =
        wxString::Format("INSERT INTO SCORE(movie_name, score, view, comment) "
                         "SELECT movie_name, 1 + movie_id %% 5, movie_id %% 40, "
                         "CASE WHEN movie_id %% 3 = 0 THEN 'it''s a holiday trip' ELSE '' END "
                         "FROM MOVIE WHERE movie_id %% %d = 0",
                         movies / scoreRows);
    // UpdateMovie returning 0 counts as success, and && stops at the first failure, so the later
    // statements and COMMIT are skipped then.
    return db.UpdateMovie("BEGIN") == 0 && db.UpdateMovie(insert) == 0 &&
        db.UpdateMovie(scores) == 0 && db.UpdateMovie("COMMIT") == 0;
}
