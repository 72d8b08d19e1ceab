// Speed of the album view: restoring 10,000 SCORE rows into a catalogue of 100,000
// movies, as start-up and the update button do.
//
//   bench_album_view [work folder]
//
// The work folder defaults to a new folder under /tmp; it is removed at the end.
#include "BenchCatalogue.h"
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
    if (!FillBenchCatalogue(db, kMovies, kScoreRows) || ScoreRows(db) != kScoreRows) {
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
