// The album view on the real main window, each measure beside its floor, in pairs that
// take turns so that a change of the machine's load falls on both:
// - a watch folder of 10,000 movies chosen in the tree until its rows are laid out, beside
//   the same album query run by the sqlite3 shell;
// - the first page of "all folders" over 100,000 movies, its peak memory, and a change of
//   the sort key on it, each beside the same query in the sqlite3 shell;
// - the start of the program with 10,000 scored and commented movies (the SCORE restore
//   at start-up) until shown and idle, beside the start with an empty catalogue.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_album_view [work folder]
//
// The work folder defaults to a new folder under /tmp; it is removed at the end. It holds
// the profiles (home, documents and videos folders) that the window is started in.
#include "AlbumViewRules.h"
#include "BenchCatalogue.h"
#include "DataRecordParser.h"
#include "DbAccessor.h"
#include "MemoryAllocator.h"
#include "ProgramStart.h"
#include "ScoreTable.h"
#include "ThumbLayout.h"
#include "frmconfig.h"
#include "frmmain.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/choice.h>
#include <wx/dirctrl.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/htmllbox.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

const int kAlbumMovies = 10000;
const int kCatalogueMovies = 100000;
const int kScoredMovies = 10000;
const int kRounds = 7;
const int kLargeRounds = 7;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

// One line of the closing table: the program's times beside its floor's.
struct Measure {
    Measure(const char* what, const char* floorWhat, double limit, bool inMiB = false)
        : name(what), floorName(floorWhat), wanted(limit), memory(inMiB)
    {
    }
    std::string name;
    std::string floorName;
    double wanted; // the highest ratio (or, with memory, MiB) that passes
    bool memory;
    std::vector<double> program, floor;

    double Ratio() const { return Median(program) / Median(floor); }
    bool Ok() const { return memory ? Median(program) <= wanted : Ratio() <= wanted; }
};

void PrintTable(const std::vector<Measure>& measures)
{
    std::printf("\n%-58s %10s %10s %7s %7s\n", "measure (median of the pairs)", "Reelkeep", "floor",
                "ratio", "wanted");
    for (const Measure& m : measures) {
        const char* unit = m.memory ? "MiB" : "s";
        std::printf("%-58s %8.3f %s %8.3f %s %6.2fx %6.1f%s %s\n", m.name.c_str(),
                    Median(m.program), unit, Median(m.floor), unit, m.Ratio(), m.wanted,
                    m.memory ? "MiB" : "x", m.Ok() ? "ok" : "SLOW");
        std::printf("    floor: %s\n    pairs:", m.floorName.c_str());
        for (size_t i = 0; i < m.program.size() && i < m.floor.size(); ++i)
            std::printf(" %.3f/%.3f", m.program[i], m.floor[i]);
        std::printf("\n");
    }
}

// The sqlite3 shell running sql on the database, its output on /dev/null: seconds, and
// its peak memory in MiB.
bool RunShell(const wxString& db, const wxString& sql, const wxString& inputFile, double* seconds,
              double* peakMiB = nullptr)
{
    const std::string dbPath = db.utf8_string();
    const std::string text = sql.utf8_string();
    const std::string input = inputFile.utf8_string();
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        const int in = input.empty() ? null : open(input.c_str(), O_RDONLY);
        dup2(in, 0);
        dup2(null, 1);
        if (text.empty())
            execlp("sqlite3", "sqlite3", "-batch", dbPath.c_str(), static_cast<char*>(nullptr));
        else
            execlp("sqlite3", "sqlite3", "-batch", dbPath.c_str(), text.c_str(),
                   static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    *seconds = SecondsSince(start);
    if (peakMiB)
        *peakMiB = usage.ru_maxrss / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The process's peak memory (VmHWM) in MiB; ResetPeakMemory starts it afresh from the
// memory in use now.
double PeakMemoryMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A profile of its own below folder: home with documents and videos folders, settings.
wxString MakeProfile(const wxString& folder)
{
    const wxString home = folder + "/home";
    wxFileName::Mkdir(home + "/.config", 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(home + "/Documents/Reelkeep", 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(home + "/Videos", 0700, wxPATH_MKDIR_FULL);
    wxFFile dirs(home + "/.config/user-dirs.dirs", "w");
    dirs.Write("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_VIDEOS_DIR=\"$HOME/Videos\"\n");
    dirs.Close();
    wxSetEnv("HOME", home);
    wxSetEnv("XDG_CONFIG_HOME", home + "/.config");
    return home;
}

// The catalogue a user with one large watch folder has: the folder's files exist, each
// with a strip of thumbnails (links to error.jpg), so the page draws real images.
bool FillAlbum(DbAccessor& db, const wxString& folder, const wxString& thumbRoot,
               const ThumbStyle& style, int movies)
{
    const wxString insert = wxString::Format(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %d) "
        "INSERT INTO MOVIE SELECT NULL, printf('%%032x', i), '%s' || printf('movie %%05d.avi', "
        "i), "
        "60 + i %% 7000, 1000000 + i, '2020/01/02 03:04:05', "
        "printf('2020/%%02d/%%02d 03:04:05', 1 + i %% 12, 1 + i %% 28), '2020/01/03 03:04:05', "
        "i %% 6, 0, '', '', 'Video: h264 (High), yuv420p, 1920x1080', 'Audio: aac (LC), 48000 Hz', "
        "'', '', '', '', CASE WHEN i %% 10 = 0 THEN 'a holiday trip' ELSE '' END, '', '', '' "
        "FROM n",
        movies, EscapeSingleQuort(folder));
    WatchRec watch;
    watch.m_dir = folder;
    watch.m_auto = watch.m_watch = "1";
    watch.m_sub = "0";
    if (db.InsertIntoWatchRec(watch) != 0 || db.UpdateMovie(insert) != 0)
        return false;
    // One picture of the style's size, as the snapshot tool writes them.
    const wxString picture = thumbRoot + "/picture.jpg";
    wxImage(wxGetCwd() + "/error.jpg")
        .Rescale(style.width, style.height, wxIMAGE_QUALITY_HIGH)
        .SaveFile(picture, wxBITMAP_TYPE_JPEG);
    const wxString styleDir = ThumbLayout::StyleDir(thumbRoot, style);
    for (int i = 0; i < movies; ++i) {
        wxFFile(folder + wxString::Format("movie %05d.avi", i), "w").Close();
        const wxString fingerprint = wxString::Format("%032x", i);
        wxFileName::Mkdir(ThumbLayout::FingerprintDir(styleDir, fingerprint), 0700,
                          wxPATH_MKDIR_FULL);
        for (int k = 1; k <= style.number; ++k) {
            const wxString image = ThumbLayout::ImagePath(styleDir, fingerprint, k);
            if (link(picture.fn_str(), image.fn_str()) != 0 && !wxCopyFile(picture, image))
                return false;
        }
    }
    return true;
}

// Dispatches every waiting event and idle handler until nothing is left to do.
void RunUntilIdle()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    for (int rounds = 0; rounds < 1000; ++rounds) {
        while (loop->Pending())
            loop->Dispatch();
        wxTheApp->ProcessPendingEvents();
        if (loop->Pending() || wxTheApp->HasPendingEvents())
            continue;
        if (!wxTheApp->ProcessIdle() && !loop->Pending())
            return;
    }
}

// The page shown, its rows laid out and drawn, and the window idle.
void UntilLaidOut(frmMain* window)
{
    RunUntilIdle();
    if (window->m_notebook->GetPageCount() > 0)
        window->m_notebook->GetPage(0)->Update();
    RunUntilIdle();
}

size_t RowsShown(frmMain* window)
{
    return window->m_notebook->GetPageCount() > 0
        ? wxDynamicCast(window->m_notebook->GetPage(0), wxVListBox)->GetItemCount()
        : 0;
}

void Choose(wxChoice* choice, int index)
{
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->ProcessWindowEvent(event);
}

bool CopyTemplate(const wxString& dbPath)
{
    if (wxCopyFile(wxString::FromUTF8(REELKEEP_PROGRAM_DIR) + "/nodata.db", dbPath, true))
        return true;
    std::fprintf(stderr, "no nodata.db in %s (build the program_folder target)\n",
                 REELKEEP_PROGRAM_DIR);
    return false;
}

frmMain* OpenWindow()
{
    frmMain* window = new frmMain(nullptr, ID_FRMMAIN, "Reelkeep", wxDefaultPosition,
                                  wxSize(1000, 600), wxDEFAULT_FRAME_STYLE & ~wxCLIP_CHILDREN);
    window->Show(true);
    // The new-file check would walk the folders meanwhile: it is not what is measured.
    if (g_update_timer)
        g_update_timer->Stop();
    RunUntilIdle();
    return window;
}

wxString AlbumSql(frmMain* window, const wxString& folder, int subfolders)
{
    return DbAccessor::AlbumQueryText(folder, wxEmptyString,
                                      static_cast<SortMovie::SortMovieKey>(window->m_sort_key),
                                      subfolders, window->m_frm_config->GetManageImage());
}

// A watch folder of 10,000 movies chosen in the tree, coming from a folder without album.
bool BenchFolderPage(const wxString& folder, Measure& measure)
{
    const wxString home = MakeProfile(folder);
    const wxString big = home + "/Videos/big/";
    const wxString other = home + "/Videos/other/";
    wxFileName::Mkdir(big, 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(other, 0700, wxPATH_MKDIR_FULL);
    const wxString dbPath = home + "/Documents/Reelkeep/Reelkeep.db";
    if (!CopyTemplate(dbPath))
        return false;
    frmMain* window = OpenWindow();
    const wxString thumbRoot = window->m_frm_config->GetThumbDir();
    if (!FillAlbum(*window->m_db, big, thumbRoot, DataRecordParser::m_style_movie, kAlbumMovies)) {
        std::fprintf(stderr, "cannot fill the album\n");
        window->Destroy();
        return false;
    }
    // The two folders' items in the tree, which shows them from now on as after a click.
    window->m_dir_ctrl->SetPath(big);
    const wxTreeItemId bigItem = window->m_dir_tree->GetSelection();
    window->m_dir_ctrl->SetPath(other);
    const wxTreeItemId otherItem = window->m_dir_tree->GetSelection();
    RunUntilIdle();

    const wxString sql = AlbumSql(window, big, 0);
    bool ok = true;
    for (int round = 0; round < kRounds && ok; ++round) {
        window->m_dir_tree->SelectItem(otherItem);
        RunUntilIdle();
        const Clock::time_point start = Clock::now();
        window->m_dir_tree->SelectItem(bigItem);
        UntilLaidOut(window);
        measure.program.push_back(SecondsSince(start));
        ok = RowsShown(window) == size_t(kAlbumMovies);
        double shell = 0;
        ok = RunShell(dbPath, sql, wxEmptyString, &shell) && ok;
        measure.floor.push_back(shell);
    }
    window->Destroy();
    RunUntilIdle();
    if (!ok)
        std::fprintf(stderr, "the folder's page or the shell failed\n");
    return ok;
}

// "All folders" over 100,000 movies, from the page of a small watch folder; then sort
// changes on that page.
bool BenchAllFolders(const wxString& folder, Measure& page, Measure& memory, Measure& sort)
{
    const wxString home = MakeProfile(folder);
    const wxString small = home + "/Videos/small/";
    wxFileName::Mkdir(small, 0700, wxPATH_MKDIR_FULL);
    const wxString dbPath = home + "/Documents/Reelkeep/Reelkeep.db";
    if (!CopyTemplate(dbPath))
        return false;
    {
        DbAccessor db(dbPath);
        if (!FillBenchCatalogue(db, kCatalogueMovies, 100)) {
            std::fprintf(stderr, "cannot fill the catalogue\n");
            return false;
        }
    }
    frmMain* window = OpenWindow();
    if (!FillAlbum(*window->m_db, small, window->m_frm_config->GetThumbDir(),
                   DataRecordParser::m_style_movie, 5)) {
        std::fprintf(stderr, "cannot fill the small watch folder\n");
        window->Destroy();
        return false;
    }
    // The window skips its first tree selection after start.
    window->m_dir_ctrl->SetPath(home + "/Videos");
    RunUntilIdle();
    window->m_dir_ctrl->SetPath(small);
    UntilLaidOut(window);
    const size_t allRows = kCatalogueMovies + 5;
    const int keys[] = {SortMovie::SORT_ACCESS_D, SortMovie::SORT_FILEPATH_A};

    bool ok = RowsShown(window) == 5;
    if (!ok)
        std::fprintf(stderr, "the small watch folder shows %zu rows\n", RowsShown(window));
    for (int round = 0; round < kLargeRounds && ok; ++round) {
        Choose(window->m_sort_choice, keys[0]);
        Choose(window->m_subfolder_choice, AlbumView::SUBFOLDER_SINGLE);
        UntilLaidOut(window);
        ResetPeakMemory();
        Clock::time_point start = Clock::now();
        Choose(window->m_subfolder_choice, AlbumView::SUBFOLDER_ALL);
        UntilLaidOut(window);
        page.program.push_back(SecondsSince(start));
        memory.program.push_back(PeakMemoryMiB());
        ok = RowsShown(window) == allRows;
        double shell = 0, shellMiB = 0;
        ok = RunShell(dbPath, AlbumSql(window, "", AlbumView::SUBFOLDER_ALL), wxEmptyString, &shell,
                      &shellMiB) &&
            ok;
        page.floor.push_back(shell);
        memory.floor.push_back(shellMiB);

        start = Clock::now();
        Choose(window->m_sort_choice, keys[1]);
        UntilLaidOut(window);
        sort.program.push_back(SecondsSince(start));
        ok = ok && window->m_sort_key == keys[1] && RowsShown(window) == allRows;
        ok = RunShell(dbPath, AlbumSql(window, "", AlbumView::SUBFOLDER_ALL), wxEmptyString,
                      &shell) &&
            ok;
        sort.floor.push_back(shell);
    }
    window->Destroy();
    RunUntilIdle();
    if (!ok)
        std::fprintf(stderr, "the all-folders page or the shell failed\n");
    return ok;
}

// A catalogue of 10,000 movies, every one scored and commented in SCORE.
bool MakeScoredCatalogue(const wxString& dbPath)
{
    if (!CopyTemplate(dbPath))
        return false;
    DbAccessor db(dbPath);
    return FillBenchCatalogue(db, kScoredMovies, kScoredMovies) &&
        db.UpdateMovie("UPDATE SCORE SET comment = 'seen it, a holiday trip ' || movie_name") == 0;
}

// The SCORE restore alone, beside the shell running the same updates in one transaction.
bool BenchScoreRestore(const wxString& folder, Measure& measure)
{
    const wxString dbPath = folder + "/score.db";
    if (!MakeScoredCatalogue(dbPath))
        return false;
    const wxString script = folder + "/restore.sql";
    {
        DbAccessor db(dbPath);
        ScoreRecList scores;
        db.SelectScore(scores);
        wxFFile out(script, "w");
        out.Write("BEGIN;\n");
        for (auto node = scores.GetFirst(); node; node = node->GetNext()) {
            const ScoreRec& row = *node->GetData();
            out.Write(wxString::Format("UPDATE MOVIE SET score = %s, view_count = %s, comment1 = "
                                       "'%s' WHERE movie_name = '%s';\n",
                                       row.m_score, row.m_view, EscapeSingleQuort(row.m_comment),
                                       EscapeSingleQuort(row.m_movie_name)),
                      wxConvUTF8);
        }
        out.Write("COMMIT;\n");
    }
    for (int round = 0; round < kRounds; ++round) {
        const wxString reset = "UPDATE MOVIE SET SCORE = 0, VIEW_COUNT = 0, COMMENT1 = ''";
        {
            DbAccessor db(dbPath);
            db.UpdateMovie(reset);
            const Clock::time_point start = Clock::now();
            if (ScoreTable::Restore(db) != 0)
                return false;
            measure.program.push_back(SecondsSince(start));
            db.UpdateMovie(reset);
        }
        double shell = 0;
        if (!RunShell(dbPath, wxEmptyString, script, &shell))
            return false;
        measure.floor.push_back(shell);
    }
    return true;
}

// Starts of the program with 10,000 scored movies beside starts with an empty catalogue.
bool BenchScoredStart(const wxString& folder, Measure& measure)
{
    const wxString program = MakeStartProgramFolder(folder + "/program", "bench_album_view");
    const wxString empty = MakeStartHome(folder + "/empty");
    const wxString scored = MakeStartHome(folder + "/scored");
    wxFileName::Mkdir(scored + "/Documents/Reelkeep", 0755, wxPATH_MKDIR_FULL);
    if (program.empty() || !MakeScoredCatalogue(scored + "/Documents/Reelkeep/Reelkeep.db")) {
        std::fprintf(stderr, "cannot prepare the program folder or the scored catalogue\n");
        return false;
    }
    // A first start of each makes the settings and folders; it is not timed.
    if (TimedProgramStart(program, empty) < 0 || TimedProgramStart(program, scored) < 0) {
        std::fprintf(stderr, "the program did not start\n");
        return false;
    }
    for (int round = 0; round < kRounds; ++round) {
        const double withScores = TimedProgramStart(program, scored);
        const double without = TimedProgramStart(program, empty);
        if (withScores < 0 || without < 0)
            return false;
        measure.program.push_back(withScores / 1000);
        measure.floor.push_back(without / 1000);
    }
    return true;
}

class BenchApp : public wxApp {
public:
    bool OnInit() override
    {
        wxImage::AddHandler(new wxPNGHandler);
        wxImage::AddHandler(new wxJPEGHandler);
        wxImage::AddHandler(new wxICOHandler);
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == kStartProgramSwitch)
        return RunProgramForTimedStart(argc, argv);
    platform::KeepFreedMemoryForReuse();
    wxString folder;
    bool removeFolder = false;
    if (argc > 1) {
        folder = wxString::FromUTF8(argv[1]);
    } else {
        char pattern[] = "/tmp/bench-album-view-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return 2;
        folder = wxString::FromUTF8(pattern);
        removeFolder = true;
    }
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "no display: run it under xvfb-run\n");
        return 2;
    }
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    // The window finds nodata.db, error.jpg and its images in the program folder.
    wxSetWorkingDirectory(wxString::FromUTF8(REELKEEP_PROGRAM_DIR));
    std::vector<Measure> measures = {
        {"10,000-movie watch folder chosen in the tree, rows laid out",
         "the same album query in the sqlite3 shell", 2.0},
        {"first page of \"all folders\", 100,000 movies",
         "the same album query in the sqlite3 shell", 1.5},
        {"  peak memory of the program during that page",
         "the sqlite3 shell's peak memory for the query", 300, true},
        {"sort change on that page (key 0 to key 4)", "the same album query in the sqlite3 shell",
         1.5},
        {"SCORE restore of 10,000 scored and commented movies",
         "the same updates in one transaction in the sqlite3 shell", 1.5},
        {"start with 10,000 scored and commented movies, to idle",
         "the start with an empty catalogue", 1.5},
    };
    // ALBUM_VIEW_BENCH_ONLY=folder, all, restore or start runs one part alone.
    const char* only = std::getenv("ALBUM_VIEW_BENCH_ONLY");
    auto runs = [only](const char* part) { return !only || std::string(only) == part; };
    bool ok = true;
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator activate(&loop);
        if (runs("folder"))
            ok = BenchFolderPage(folder + "/folder", measures[0]) && ok;
        if (runs("all"))
            ok = BenchAllFolders(folder + "/all", measures[1], measures[2], measures[3]) && ok;
        if (runs("restore"))
            ok = BenchScoreRestore(folder, measures[4]) && ok;
    }
    if (runs("start"))
        ok = BenchScoredStart(folder + "/start", measures[5]) && ok;
    std::vector<Measure> ran;
    for (const Measure& m : measures) {
        if (!m.program.empty())
            ran.push_back(m);
    }
    PrintTable(ran);
    for (const Measure& m : ran)
        ok = ok && m.Ok();
    wxTheApp->OnExit();
    wxEntryCleanup();
    if (removeFolder)
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return ok ? 0 : 1;
}
