// Speed of the catalogue store on a catalogue of 100,000 movies in 1,000 folders: each
// form of the album query beside the same SQL text run by the sqlite3 shell on the same
// file, and 10,000 inserts one statement at a time, as registration makes them.
//
//   bench_catalogue_store [--queries-only] [work folder]
//
// The work folder defaults to a new folder under /tmp, removed at the end. The allocator is set up
// as the program sets it up at start. Each form is timed twice: as the first query of a session (a
// fresh process on each side, whose records all land in fresh memory) and as a later query of the
// same session (the memory of the records before it reused).
#include "ChildProcess.h"
#include "DbAccessor.h"
#include "MemoryAllocator.h"
#include "ProgramPath.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

const int kGroups = 10;
const int kFoldersPerGroup = 100; // 1,000 folders
const int kFilesPerFolder = 100; // 100,000 movies
const int kInserts = 10000;
const double kAllowedRatio = 1.5;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

wxString FolderPath(int group, int folder)
{
    return wxString::Format("/bench/videos/g%02d/f%04d/", group, group * kFoldersPerGroup + folder);
}

MovieRec BenchMovie(const wxString& path, std::mt19937& engine, const wxString& fingerprint,
                    long long size)
{
    auto random = [&engine] { return unsigned(engine()); };
    MovieRec rec;
    rec[MovieRec::MOVIE_NAME] = fingerprint;
    rec[MovieRec::MOVIE_PATH] = path;
    rec[MovieRec::MOVIE_LENGTH] =
        random() % 25 == 0 ? "0" : wxString::Format("%u", 1 + random() % 7200);
    rec[MovieRec::MOVIE_SIZE] = wxString::Format("%lld", size);
    const wxString date =
        wxString::Format("20%02u/%02u/%02u %02u:%02u:%02u", 10 + random() % 15, 1 + random() % 12,
                         1 + random() % 28, random() % 24, random() % 60, random() % 60);
    rec[MovieRec::LAST_DATE] = date;
    rec[MovieRec::FILE_DATE] = date;
    rec[MovieRec::REGIST_DATE] = date;
    rec[MovieRec::VIDEO] = "Video: h264 (High), yuv420p, 1920x1080, 29.97 fps";
    rec[MovieRec::AUDIO] = "Audio: aac (LC), 48000 Hz, stereo, fltp";
    return rec;
}

wxString Fingerprint(std::mt19937& engine)
{
    auto random = [&engine] { return unsigned(engine()); };
    return wxString::Format("%08x%08x%08x%08x", random(), random(), random(), random());
}

bool BuildCatalogue(DbAccessor& db)
{
    std::mt19937 random(12345);
    db.UpdateMovie("BEGIN");
    wxString fingerprint;
    long long size = 0;
    for (int group = 0; group < kGroups; ++group) {
        for (int folder = 0; folder < kFoldersPerGroup; ++folder) {
            const wxString dir = FolderPath(group, folder);
            for (int file = 0; file < kFilesPerFolder; ++file) {
                // One file in fifty is a copy of the one before it (same content and size).
                if (file == 0 || random() % 50 != 0) {
                    fingerprint = Fingerprint(random);
                    size = 1000000 + random() % 4000000000u;
                }
                const wxString name = random() % 50 == 0
                    ? wxString::Format("holiday %05d.mp4", file)
                    : wxString::Format("movie %05d.avi", file);
                if (db.InsertIntoMovieRec(BenchMovie(dir + name, random, fingerprint, size)) != 0) {
                    db.UpdateMovie("ROLLBACK");
                    return false;
                }
            }
        }
    }
    // Scores, views and comments as a catalogue in use has them.
    db.UpdateMovie(
        "UPDATE MOVIE SET SCORE = abs(random()) % 6, "
        "VIEW_COUNT = CASE WHEN abs(random()) % 5 = 0 THEN abs(random()) % 40 ELSE 0 END");
    db.UpdateMovie("UPDATE MOVIE SET COMMENT1 = 'a holiday trip' WHERE abs(random()) % 100 = 0");
    return db.UpdateMovie("COMMIT") == 0;
}

// Runs the sqlite3 shell on the database with the script as its standard input and its
// output thrown away; returns the seconds it took, or -1.
double RunShell(const wxString& shell, const wxString& dbPath, const wxString& scriptPath)
{
    wxArrayString argv;
    argv.Add(shell);
    argv.Add("-batch");
    argv.Add(dbPath);
    platform::ChildOptions options;
    options.inputFile = scriptPath;
    options.discardOutput = true;
    const Clock::time_point start = Clock::now();
    platform::ChildProcess child;
    if (!child.Start(argv, options))
        return -1;
    const int code = child.Wait();
    const double seconds = SecondsSince(start);
    return code == 0 ? seconds : -1;
}

bool WriteScript(const wxString& path, const wxString& statement, int repeats)
{
    FILE* file = std::fopen(path.utf8_str().data(), "wb");
    if (file == nullptr)
        return false;
    const std::string line = std::string(statement.utf8_str().data()) + ";\n";
    for (int i = 0; i < repeats; ++i)
        std::fputs(line.c_str(), file);
    return std::fclose(file) == 0;
}

struct Form {
    const char* name;
    wxString folder;
    wxString keyword;
    SortMovie::SortMovieKey key;
    int withSubfolders;
};

// The forms of the album query that are timed, made once wx is up.
const std::vector<Form>& Forms()
{
    static const std::vector<Form> forms = {
        {"folder", FolderPath(5, 50), "", SortMovie::SORT_ACCESS_D, 0},
        {"folder with sub folders", "/bench/videos/g05/", "", SortMovie::SORT_ACCESS_D, 1},
        {"keyword", "", "holiday", SortMovie::SORT_ACCESS_D, 0},
        {"all, key 0 (Access D)", "", "", SortMovie::SORT_ACCESS_D, 0},
        {"all, key 2 (Score D)", "", "", SortMovie::SORT_SCORE_D, 0},
        {"all, key 8 (Duration A)", "", "", SortMovie::SORT_DURATION_A, 0},
        {"all, key 10 (*Find Dup)", "", "", SortMovie::SORT_FIND_DUP, 0},
    };
    return forms;
}

double RunQuery(DbAccessor& db, const Form& form, size_t* rows = nullptr)
{
    MovieRecList list;
    const Clock::time_point start = Clock::now();
    db.SelectFromMovie(list, form.folder, form.keyword, form.key, form.withSubfolders);
    const double seconds = SecondsSince(start);
    if (rows)
        *rows = list.GetCount();
    return seconds;
}

// The first query of a session: this program started afresh, as the program starts,
// runs the form once and reports its time on standard output.
int FirstQueryChild(const wxString& dbPath, int formIndex)
{
    platform::KeepFreedMemoryForReuse();
    DbAccessor db(dbPath);
    // The schema is read before the clock starts, as the shell's start-up is subtracted.
    db.UpdateMovie("SELECT count(*) FROM MOVIE WHERE rowid = 1");
    std::printf("%.9f\n", RunQuery(db, Forms()[formIndex]));
    return 0;
}

// Runs this program in its first-query form; the seconds it reports, or -1.
double RunFirstQuery(const wxString& dbPath, int formIndex)
{
    wxArrayString argv;
    argv.Add("/proc/self/exe");
    argv.Add("--first-query");
    argv.Add(dbPath);
    argv.Add(wxString::Format("%d", formIndex));
    platform::ChildOptions options;
    options.captureOutput = true;
    platform::ChildProcess child;
    if (!child.Start(argv, options) || child.Wait() != 0)
        return -1;
    const std::string reply = child.Take(platform::ChildStream::Output);
    return reply.empty() ? -1 : std::stod(reply);
}

void PrintRatio(const char* what, double store, double shell)
{
    std::printf("  %s store %9.3f ms  shell %9.3f ms", what, store * 1000, shell * 1000);
    // A shell time this small is below what subtracting its start-up can resolve.
    if (shell < 50e-6)
        std::printf("  ratio     -");
    else
        std::printf("  ratio %5.2f", store / shell);
}

// Times one form as the first query of a session and as a later one, by the store and
// by the shell. Each side is measured in several rounds, interleaved, and the fastest
// round counts, so that other work on the machine does not decide the ratio.
//
// First query: a fresh process of each side runs the statement once; the shell's
// start-up and schema read are subtracted, and the store's process reads the schema
// before its clock starts. Later queries: the store repeats the query in this process,
// with the list of the query before it cleared, as an album is drawn again; the shell
// runs the statement once, and `repeats` times more in one session, and the difference
// of the fastest runs of each counts. `repeats` is chosen so that a round takes about a
// tenth of a second, and at least three.
bool MeasureForm(DbAccessor& db, const wxString& shell, const wxString& dbPath,
                 const wxString& work, int formIndex, double shellStartup)
{
    const int kRounds = 7;
    const Form& form = Forms()[formIndex];
    const wxString sql =
        DbAccessor::AlbumQueryText(form.folder, form.keyword, form.key, form.withSubfolders, false);
    size_t rows = 0;
    const double warm = RunQuery(db, form, &rows);
    const int repeats = std::max(3, std::min(200, int(0.1 / std::max(warm, 1e-6))));
    const wxString once = work + "/query-once.sql";
    const wxString again = work + "/query-again.sql";
    if (!WriteScript(once, sql, 1) || !WriteScript(again, sql, 1 + repeats))
        return false;

    double storeFirst = 1e9, shellOnce = 1e9, storeLater = 1e9, shellAgain = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const double child = RunFirstQuery(dbPath, formIndex);
        const double once1 = RunShell(shell, dbPath, once);
        double storeRound = 0;
        for (int i = 0; i < repeats; ++i)
            storeRound += RunQuery(db, form);
        const double again1 = RunShell(shell, dbPath, again);
        if (child < 0 || once1 < 0 || again1 < 0)
            return false;
        storeFirst = std::min(storeFirst, child);
        shellOnce = std::min(shellOnce, once1);
        storeLater = std::min(storeLater, storeRound / repeats);
        shellAgain = std::min(shellAgain, again1);
    }
    const double shellFirst = std::max(1e-6, shellOnce - shellStartup);
    const double shellLater = std::max(1e-6, (shellAgain - shellOnce) / repeats);
    std::printf("%-26s %6zu rows", form.name, rows);
    PrintRatio("first:", storeFirst, shellFirst);
    PrintRatio("  later:", storeLater, shellLater);
    std::printf("  %s\n", storeLater / shellLater <= kAllowedRatio ? "ok" : "SLOW");
    return true;
}

// Removes the folder it is given, with all it holds, when it goes out of scope.
struct FolderRemovedAtEnd {
    wxString folder; // empty: none
    ~FolderRemovedAtEnd()
    {
        if (!folder.empty())
            wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }
};

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    if (argc == 4 && std::string(argv[1]) == "--first-query")
        return FirstQueryChild(wxString::FromUTF8(argv[2]), std::atoi(argv[3]));
    platform::KeepFreedMemoryForReuse();
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each line as soon as it is measured

    const wxString shell = platform::FindOnPath("sqlite3");
    if (shell.empty()) {
        std::fprintf(stderr, "the sqlite3 shell is not on PATH\n");
        return 1;
    }
    bool queriesOnly = false;
    wxString work;
    FolderRemovedAtEnd madeHere;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--queries-only")
            queriesOnly = true;
        else
            work = wxString::FromUTF8(argv[i]);
    }
    if (!work.empty()) {
        wxFileName::Mkdir(work, 0700, wxPATH_MKDIR_FULL);
    } else {
        char pattern[] = "/tmp/reelkeep-bench-store-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            return 1;
        work = wxString::FromUTF8(pattern);
        madeHere.folder = work;
    }
    const wxString dbPath = work + "/Reelkeep.db";
    if (wxFileName::FileExists(dbPath))
        wxRemoveFile(dbPath);
    const wxString templatePath = wxString::FromUTF8(REELKEEP_PROGRAM_DIR) + "/nodata.db";
    if (!DbAccessor::IsPrepared(DbAccessor::PrepareDatabaseFile(dbPath, templatePath))) {
        std::fprintf(stderr, "cannot make %s from %s (build the program_folder target)\n",
                     static_cast<const char*>(dbPath.utf8_str()),
                     static_cast<const char*>(templatePath.utf8_str()));
        return 1;
    }

    DbAccessor db(dbPath);
    std::printf("catalogue %s\n", static_cast<const char*>(dbPath.utf8_str()));
    Clock::time_point start = Clock::now();
    if (!BuildCatalogue(db)) {
        std::fprintf(stderr, "building the catalogue failed\n");
        return 1;
    }
    std::printf("built %d movies in %d folders in %.1f s (one transaction)\n\n",
                kGroups * kFoldersPerGroup * kFilesPerFolder, kGroups * kFoldersPerGroup,
                SecondsSince(start));

    // The shell's own cost: start, open, read the schema, run a trivial statement.
    const wxString startupScript = work + "/startup.sql";
    WriteScript(startupScript, "SELECT count(*) FROM MOVIE WHERE rowid = 1", 1);
    RunShell(shell, dbPath, startupScript);
    double shellStartup = 1e9;
    for (int i = 0; i < 5; ++i)
        shellStartup = std::min(shellStartup, RunShell(shell, dbPath, startupScript));

    std::printf("fastest of 7 rounds; \"later\" must stay within %.1fx of the shell\n",
                kAllowedRatio);
    for (int i = 0; i < int(Forms().size()); ++i) {
        if (!MeasureForm(db, shell, dbPath, work, i, shellStartup)) {
            std::fprintf(stderr, "measuring %s failed\n", Forms()[i].name);
            return 1;
        }
    }

    if (queriesOnly)
        return 0;

    // Registration inserts one row per statement, each its own transaction.
    std::mt19937 random(777);
    std::vector<MovieRec> fresh;
    for (int i = 0; i < kInserts; ++i)
        fresh.push_back(BenchMovie(wxString::Format("/bench/new/f%03d/movie %05d.avi", i / 100, i),
                                   random, Fingerprint(random), 1000000 + i));
    start = Clock::now();
    for (const MovieRec& rec : fresh) {
        if (db.InsertIntoMovieRec(rec) != 0) {
            std::fprintf(stderr, "insert failed\n");
            return 1;
        }
    }
    const double storeInserts = SecondsSince(start);
    std::printf("\n%d inserts, one statement each:  store %.2f s (%.3f ms a row)\n", kInserts,
                storeInserts, storeInserts * 1000 / kInserts);
    return 0;
}
