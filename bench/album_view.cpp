// Speed of the album view: restoring 10,000 SCORE rows into a catalogue of 100,000
// movies, as start-up and the update button do.
//
//   bench_album_view [work folder]
//
// The work folder defaults to a new folder under /tmp; it is removed at the end.
#include "DbAccessor.h"
#include "ScoreTable.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int kMovies = 100000;
const int kScoreRows = 10000;
const int kRounds = 7;
const double kScoreRestoreLimit = 1.0; // seconds

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Movie i lives in folder i / 100 and has a fingerprint of its own.
bool FillCatalogue(DbAccessor& db, int movies, int scoreRows)
{
    const wxString insert = wxString::Format(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %d) "
        "INSERT INTO MOVIE SELECT i + 1, printf('%%032x', i), "
        "printf('/bench/videos/f%%04d/movie %%06d.avi', i / 100, i), 60 + i %% 7000, "
        "1000000 + i, '2020/01/02 03:04:05', '2020/01/02 03:04:05', '2020/01/03 03:04:05', "
        "0, 0, '', '', 'Video: h264 (High), yuv420p, 1920x1080', 'Audio: aac (LC), 48000 Hz', "
        "'', '', '', '', '', '', '', '' FROM n",
        movies);
    // Every tenth movie has a SCORE row, as a catalogue in use may have.
    const wxString scores =
        wxString::Format("INSERT INTO SCORE(movie_name, score, view, comment) "
                         "SELECT movie_name, 1 + movie_id %% 5, movie_id %% 40, "
                         "CASE WHEN movie_id %% 3 = 0 THEN 'it''s a holiday trip' ELSE '' END "
                         "FROM MOVIE WHERE movie_id %% %d = 0",
                         movies / scoreRows);
    return db.UpdateMovie("BEGIN") == 0 && db.UpdateMovie(insert) == 0 &&
        db.UpdateMovie(scores) == 0 && db.UpdateMovie("COMMIT") == 0;
}

int ScoreRows(DbAccessor& db)
{
    ScoreRecList scores;
    db.SelectScore(scores);
    return static_cast<int>(scores.GetCount());
}

bool BenchScoreRestore(const wxString& folder)
{
    const wxString dbPath = folder + "/score.db";
    const wxString templatePath = wxString::FromUTF8(REELKEEP_PROGRAM_DIR) + "/nodata.db";
    if (!wxCopyFile(templatePath, dbPath, true)) {
        std::fprintf(stderr, "cannot copy %s (build the program_folder target)\n",
                     templatePath.utf8_str().data());
        return false;
    }
    DbAccessor db(dbPath);
    if (!FillCatalogue(db, kMovies, kScoreRows) || ScoreRows(db) != kScoreRows) {
        std::fprintf(stderr, "cannot fill the catalogue\n");
        return false;
    }
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        db.UpdateMovie("UPDATE MOVIE SET SCORE = 0, VIEW_COUNT = 0, COMMENT1 = ''");
        const Clock::time_point start = Clock::now();
        const int rc = ScoreTable::Restore(db);
        times.push_back(SecondsSince(start));
        if (rc != 0) {
            std::fprintf(stderr, "restore failed: %d\n", rc);
            return false;
        }
    }
    MovieRecList scored;
    db.SelectFromMovieWithScore(scored);
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("ReadScoreFromDB: %d SCORE rows into %d movies: fastest %.3f s, median %.3f s, "
                "slowest %.3f s (limit %.1f s); %zu movies scored or commented afterwards\n",
                kScoreRows, kMovies, times.front(), median, times.back(), kScoreRestoreLimit,
                scored.GetCount());
    return median < kScoreRestoreLimit && scored.GetCount() == size_t(kScoreRows);
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init(argc, argv);
    if (!init.IsOk())
        return 2;
    wxString folder;
    bool removeFolder = false;
    if (argc > 1) {
        folder = wxString::FromUTF8(argv[1]);
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    } else {
        char pattern[] = "/tmp/bench-album-view-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return 2;
        folder = wxString::FromUTF8(pattern);
        removeFolder = true;
    }
    const bool ok = BenchScoreRestore(folder);
    if (removeFolder)
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return ok ? 0 : 1;
}
