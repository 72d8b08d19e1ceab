// Start-up of the program: the time from the start of the process until the main window
// is shown and the program is idle, with a catalogue of 100,000 movies and 10,000 SCORE
// rows beside the same program with an empty catalogue.
//
//   xvfb-run -a bench_startup [work folder]
//
// Each start is a process of its own: this program runs itself as the application
// (the real application object and main window), from a program folder that mirrors the
// built one, with a home folder per catalogue. The work folder defaults to a new folder
// under /tmp; it is removed at the end.
#include "BenchCatalogue.h"
#include "ChildProcess.h"
#include "DbAccessor.h"
#include "MemoryAllocator.h"
#include "clipfolioapp.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/stdpaths.h>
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
const int kScoreRows = 10000;
const int kRounds = 7;
const double kExtraLimitMs = 1000;
const char kChildSwitch[] = "--start-program";

long long MonotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The application as the program runs it; once the main window is on the screen and the
// event queue has run dry, it writes the moment and ends its loop (the normal shut-down
// follows, untimed).
class BenchApp : public ClipfolioApp {
public:
    bool OnInit() override
    {
        if (!ClipfolioApp::OnInit())
            return false;
        Bind(wxEVT_IDLE, &BenchApp::OnIdleTime, this);
        return true;
    }

private:
    void OnIdleTime(wxIdleEvent& event)
    {
        event.Skip();
        wxWindow* top = GetTopWindow();
        if (m_reported || !top || !top->IsShownOnScreen())
            return;
        m_reported = true;
        std::printf("ready %lld\n", MonotonicNs());
        std::fflush(stdout);
        ExitMainLoop();
    }

    bool m_reported = false;
};

// A home folder with documents and videos folders, as a desktop sets them up.
wxString MakeHome(const wxString& folder)
{
    wxFileName::Mkdir(folder + "/.config", 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(folder + "/Documents", 0755, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(folder + "/Videos", 0755, wxPATH_MKDIR_FULL);
    std::ofstream dirs((folder + "/.config/user-dirs.dirs").utf8_str().data());
    dirs << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_VIDEOS_DIR=\"$HOME/Videos\"\n";
    return folder;
}

// A program folder like the built one, with this program in it: the application finds
// the files beside it through its own path.
wxString MakeProgramFolder(const wxString& folder)
{
    const wxString built = wxString::FromUTF8(REELKEEP_PROGRAM_DIR);
    wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
    wxDir dir(built);
    wxString name;
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name)) {
        if (symlink((built + "/" + name).utf8_str().data(),
                    (folder + "/" + name).utf8_str().data()))
            return wxString();
    }
    const wxString self = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetFullPath();
    const wxString copy = folder + "/bench_startup";
    if (!wxCopyFile(self, copy) || chmod(copy.utf8_str().data(), 0755) != 0)
        return wxString();
    return copy;
}

bool MakeLargeCatalogue(const wxString& home)
{
    const wxString catalogue = home + "/Documents/Reelkeep";
    wxFileName::Mkdir(catalogue, 0755, wxPATH_MKDIR_FULL);
    const wxString path = catalogue + "/Reelkeep.db";
    if (!wxCopyFile(wxString::FromUTF8(REELKEEP_PROGRAM_DIR) + "/nodata.db", path))
        return false;
    DbAccessor db(path);
    return FillBenchCatalogue(db, kMovies, kScoreRows) &&
        db.UpdateMovie("INSERT INTO WATCH VALUES('/bench/videos/f0000/', '1', '1', '0')") == 0;
}

// One start of the program with this home folder: milliseconds until shown and idle,
// or a negative number when the start failed.
double TimedStart(const wxString& program, const wxString& home)
{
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
        return -1;
    const int code = child.Wait();
    const std::string out = child.Take(platform::ChildStream::Output);
    const size_t at = out.find("ready ");
    if (code != 0 || at == std::string::npos)
        return -1;
    return (std::atoll(out.c_str() + at + 6) - started) / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int RunBenchmark(const wxString& folder)
{
    const wxString program = MakeProgramFolder(folder + "/program");
    const wxString empty = MakeHome(folder + "/empty");
    const wxString large = MakeHome(folder + "/large");
    if (program.empty() || !MakeLargeCatalogue(large)) {
        std::fprintf(stderr,
                     "cannot prepare the program folder or the catalogue "
                     "(build the program_folder target)\n");
        return 2;
    }
    // A first start of each makes the settings and folders; it is not timed.
    if (TimedStart(program, empty) < 0 || TimedStart(program, large) < 0) {
        std::fprintf(stderr, "the program did not start (is there a display?)\n");
        return 2;
    }
    std::vector<double> emptyTimes, largeTimes;
    for (int round = 0; round < kRounds; ++round) {
        emptyTimes.push_back(TimedStart(program, empty));
        largeTimes.push_back(TimedStart(program, large));
    }
    if (*std::min_element(emptyTimes.begin(), emptyTimes.end()) < 0 ||
        *std::min_element(largeTimes.begin(), largeTimes.end()) < 0) {
        std::fprintf(stderr, "a start failed\n");
        return 2;
    }
    const double emptyMs = Median(emptyTimes);
    const double largeMs = Median(largeTimes);
    std::printf("start until shown and idle, median of %d: empty catalogue %.0f ms, "
                "%d movies with %d SCORE rows %.0f ms; %.0f ms more (limit %.0f ms)\n",
                kRounds, emptyMs, kMovies, kScoreRows, largeMs, largeMs - emptyMs, kExtraLimitMs);
    return largeMs - emptyMs < kExtraLimitMs ? 0 : 1;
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
