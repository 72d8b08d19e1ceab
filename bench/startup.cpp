// Start-up of the program with a large catalogue: the time from the start of the process
// until the main window is shown, its first new-file check (half a second after start)
// has ended and the program is idle, with 100,000 movies in 1,000 watch folders and a
// 1,001st watch folder of 100 new files, all on disk; beside the same program with an
// empty catalogue and one empty watch folder. Also the longest stall of the event loop
// from the window's showing until then, as a 10 ms timer sees it.
//
//   xvfb-run -a bench_startup [work folder]
//
// Each start is a process of its own: this program runs itself as the application
// (the real application object and main window), from a program folder that mirrors the
// built one, with a home folder per catalogue. The work folder defaults to a new folder
// under /tmp; it is removed at the end.
#include "ChildProcess.h"
#include "DbAccessor.h"
#include "MainIds.h"
#include "MemoryAllocator.h"
#include "ProgramStart.h"
#include "clipfolioapp.h"
#include "frmmain.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/stdpaths.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int kMovies = 100000;
const int kPerFolder = 100;
const int kNewFiles = 100;
const int kDefaultRounds = 7; // STARTUP_BENCH_ROUNDS sets another number
const double kRatioLimit = 1.5;
const double kStallLimitMs = 100;
const char kChildSwitch[] = "--start-program";

long long MonotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The application as the program runs it. Once the main window is on the screen, its
// first new-file check has ended (the check restarts its timer with the long interval)
// and the event queue has run dry, it writes the moment and the longest gap between two
// ticks of a 10 ms timer since the window showed, and ends its loop (the normal
// shut-down follows, untimed).
class BenchApp : public ClipfolioApp {
public:
    bool OnInit() override
    {
        if (!ClipfolioApp::OnInit())
            return false;
        Bind(wxEVT_IDLE, &BenchApp::OnIdleTime, this);
        m_beat.Bind(wxEVT_TIMER, &BenchApp::OnBeat, this);
        m_beat.Start(10);
        return true;
    }

private:
    void OnBeat(wxTimerEvent&)
    {
        const long long now = MonotonicNs();
        if (m_shown && m_last_beat > 0)
            m_longest_gap = std::max(m_longest_gap, now - m_last_beat);
        m_last_beat = now;
    }

    void OnIdleTime(wxIdleEvent& event)
    {
        event.Skip();
        wxWindow* top = GetTopWindow();
        if (m_reported || !top || !top->IsShownOnScreen())
            return;
        if (!m_shown) {
            m_shown = true;
            m_shown_ns = MonotonicNs();
        }
        if (!g_update_timer || g_update_timer->GetInterval() != 180000)
            return;
        m_reported = true;
        m_beat.Stop();
        std::printf("ready %lld stall %lld shown %lld\n", MonotonicNs(), m_longest_gap / 1000000,
                    m_shown_ns);
        std::fflush(stdout);
        ExitMainLoop();
    }

    wxTimer m_beat;
    long long m_last_beat = 0;
    long long m_longest_gap = 0;
    long long m_shown_ns = 0;
    bool m_shown = false;
    bool m_reported = false;
};

bool RunSql(DbAccessor& db, const wxString& sql)
{
    if (db.UpdateMovie(sql) == 0)
        return true;
    std::fprintf(stderr, "statement failed: %s\n", sql.utf8_str().data());
    return false;
}

wxString NewCatalogue(const wxString& home)
{
    const wxString catalogue = home + "/Documents/Reelkeep";
    wxFileName::Mkdir(catalogue, 0755, wxPATH_MKDIR_FULL);
    const wxString path = catalogue + "/Reelkeep.db";
    if (!wxCopyFile(wxString::FromUTF8(REELKEEP_PROGRAM_DIR) + "/nodata.db", path))
        return wxString();
    return path;
}

// One watch folder that holds nothing.
bool MakeEmptyCatalogue(const wxString& home)
{
    const wxString path = NewCatalogue(home);
    const wxString folder = home + "/Videos/empty/";
    wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
    DbAccessor db(path);
    return !path.empty() &&
        RunSql(db, wxString::Format("INSERT INTO WATCH VALUES('%s', '1', '1', '0')", folder));
}

// kMovies movies, kPerFolder to a watch folder, each an (empty) file on disk, and one
// more watch folder with kNewFiles files that are not catalogued.
bool MakeLargeCatalogue(const wxString& home)
{
    const wxString path = NewCatalogue(home);
    const wxString root = home + "/Videos";
    const int folders = kMovies / kPerFolder;
    for (int f = 0; f <= folders; ++f) {
        const wxString folder = wxString::Format("%s/w%04d/", root, f);
        wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
        for (int k = 0; k < (f < folders ? kPerFolder : kNewFiles); ++k) {
            const wxString file = f < folders
                ? wxString::Format("%smovie %06d.avi", folder, f * kPerFolder + k)
                : wxString::Format("%snew %03d.avi", folder, k);
            std::ofstream(file.utf8_str().data());
        }
    }
    DbAccessor db(path);
    return !path.empty() && RunSql(db, "BEGIN") &&
        RunSql(db,
               wxString::Format(
                   "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE "
                   "i + 1 < %d) INSERT INTO MOVIE SELECT i + 1, printf('%%032x', i), "
                   "printf('%s/w%%04d/movie %%06d.avi', i / %d, i), 60 + i %% 7000, "
                   "1000000 + i, '2020/01/02 03:04:05', '2020/01/02 03:04:05', "
                   "'2020/01/03 03:04:05', 0, 0, '', '', "
                   "'Video: h264 (High), yuv420p, 1920x1080', 'Audio: aac (LC), 48000 Hz', "
                   "'', '', '', '', '', '', '', '' FROM n",
                   kMovies, root, kPerFolder)) &&
        RunSql(db,
               wxString::Format("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 "
                                "FROM n WHERE i < %d) INSERT INTO WATCH SELECT "
                                "printf('%s/w%%04d/', i), '1', '1', '0' FROM n",
                                folders, root)) &&
        RunSql(db, "COMMIT");
}

struct Start {
    double ms = -1; // until shown, checked and idle; negative when the start failed
    double stallMs = 0;
    double shownMs = 0; // until the window was shown and idle the first time
};

// One start of the program with this home folder.
Start TimedStart(const wxString& program, const wxString& home)
{
    Start start;
    wxSetEnv("HOME", home);
    wxSetEnv("XDG_CONFIG_HOME", home + "/.config");
    wxArrayString argv;
    argv.Add(program);
    argv.Add(kChildSwitch);
    platform::ChildOptions options;
    options.captureOutput = true;
    platform::ChildProcess child;
    const long long started = MonotonicNs();
    if (!child.Start(argv, options))
        return start;
    const int code = child.Wait();
    const std::string out = child.Take(platform::ChildStream::Output);
    long long ready = 0, stall = 0, shown = 0;
    const size_t at = out.find("ready ");
    if (code != 0 || at == std::string::npos ||
        std::sscanf(out.c_str() + at, "ready %lld stall %lld shown %lld", &ready, &stall, &shown) !=
            3)
        return start;
    start.shownMs = (shown - started) / 1e6;
    start.ms = (ready - started) / 1e6;
    start.stallMs = static_cast<double>(stall);
    return start;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int RunBenchmark(const wxString& folder)
{
    const wxString program = MakeStartProgramFolder(folder + "/program", "bench_startup");
    const wxString empty = MakeStartHome(folder + "/empty");
    const wxString large = MakeStartHome(folder + "/large");
    if (program.empty() || !MakeEmptyCatalogue(empty) || !MakeLargeCatalogue(large)) {
        std::fprintf(stderr,
                     "cannot prepare the program folder or the catalogue "
                     "(build the program_folder target)\n");
        return 2;
    }
    // A first start of each makes the settings and folders and the scratch list; it is
    // not timed.
    if (TimedStart(program, empty).ms < 0 || TimedStart(program, large).ms < 0) {
        std::fprintf(stderr, "the program did not start (is there a display?)\n");
        return 2;
    }
    const char* roundsText = std::getenv("STARTUP_BENCH_ROUNDS");
    const int rounds = std::max(1, roundsText ? std::atoi(roundsText) : kDefaultRounds);
    std::vector<double> emptyTimes, largeTimes, ratios, emptyStalls, largeStalls;
    for (int round = 0; round < rounds; ++round) {
        // Pairs in turning order, so that a change of the machine's load falls on both.
        Start e, l;
        if (round % 2 == 0) {
            e = TimedStart(program, empty);
            l = TimedStart(program, large);
        } else {
            l = TimedStart(program, large);
            e = TimedStart(program, empty);
        }
        if (e.ms < 0 || l.ms < 0) {
            std::fprintf(stderr, "a start failed\n");
            return 2;
        }
        std::printf("round %d: empty %.0f ms (shown at %.0f, stall %.0f ms), large %.0f ms "
                    "(shown at %.0f, stall %.0f ms)\n",
                    round + 1, e.ms, e.shownMs, e.stallMs, l.ms, l.shownMs, l.stallMs);
        std::fflush(stdout);
        emptyTimes.push_back(e.ms);
        largeTimes.push_back(l.ms);
        ratios.push_back(l.ms / e.ms);
        emptyStalls.push_back(e.stallMs);
        largeStalls.push_back(l.stallMs);
    }
    const double ratio = Median(ratios);
    const double stall = *std::max_element(largeStalls.begin(), largeStalls.end());
    std::printf("start until shown, first new-file check ended and idle, median of %d pairs: "
                "empty catalogue %.0f ms, %d movies in %d watch folders %.0f ms; ratio %.2f "
                "(limit %.1f); longest event-loop stall %.0f ms large, %.0f ms empty (limit "
                "%.0f ms)\n",
                rounds, Median(emptyTimes), kMovies, kMovies / kPerFolder + 1, Median(largeTimes),
                ratio, kRatioLimit, stall,
                *std::max_element(emptyStalls.begin(), emptyStalls.end()), kStallLimitMs);
    return ratio <= kRatioLimit && stall <= kStallLimitMs ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == kChildSwitch) {
        wxApp::SetInstance(new BenchApp);
        return wxEntry(argc, argv);
    }
    wxInitializer init(argc, argv);
    if (!init.IsOk())
        return 2;
    platform::KeepFreedMemoryForReuse();
    wxString folder;
    bool removeFolder = false;
    if (argc > 1) {
        folder = wxString::FromUTF8(argv[1]);
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    } else {
        char pattern[] = "/tmp/bench-startup-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return 2;
        folder = wxString::FromUTF8(pattern);
        removeFolder = true;
    }
    const int result = RunBenchmark(folder);
    if (removeFolder)
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return result;
}
