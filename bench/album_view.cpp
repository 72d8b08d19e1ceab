// Speed of the album view on the real main window:
// - choosing a watch folder of 10,000 movies in the folder tree until its page is drawn
//   and the window idle, beside the album query and the rows for the same folder;
// - restoring 10,000 SCORE rows into a catalogue of 100,000 movies, as start-up and the
//   update button do.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_album_view [work folder]
//
// The work folder defaults to a new folder under /tmp; it is removed at the end. It holds
// the profile (home, documents and videos folders) that the window is started in.
#include "BenchCatalogue.h"
#include "DataRecordParser.h"
#include "DbAccessor.h"
#include "MemoryAllocator.h"
#include "ScoreTable.h"
#include "ThumbLayout.h"
#include "frmconfig.h"
#include "frmmain.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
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

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int kMovies = 100000;
const int kScoreRows = 10000;
const int kAlbumMovies = 10000;
const int kRounds = 7;
const double kScoreRestoreLimit = 1.0; // seconds
const double kWindowShareLimit = 0.5; // of the album query and rows

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double Fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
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
    const double median = Median(times);
    std::printf("ReadScoreFromDB: %d SCORE rows into %d movies: fastest %.3f s, median %.3f s "
                "(limit %.1f s); %zu movies scored or commented afterwards\n",
                kScoreRows, kMovies, Fastest(times), median, kScoreRestoreLimit, scored.GetCount());
    return median < kScoreRestoreLimit && scored.GetCount() == size_t(kScoreRows);
}

// --- The album of a folder of 10,000 movies on the real window -----------------------------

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
               const ThumbStyle& style)
{
    const wxString insert = wxString::Format(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %d) "
        "INSERT INTO MOVIE SELECT i + 1, printf('%%032x', i), '%s' || printf('movie %%05d.avi', "
        "i), "
        "60 + i %% 7000, 1000000 + i, '2020/01/02 03:04:05', "
        "printf('2020/%%02d/%%02d 03:04:05', 1 + i %% 12, 1 + i %% 28), '2020/01/03 03:04:05', "
        "i %% 6, 0, '', '', 'Video: h264 (High), yuv420p, 1920x1080', 'Audio: aac (LC), 48000 Hz', "
        "'', '', '', '', CASE WHEN i %% 10 = 0 THEN 'a holiday trip' ELSE '' END, '', '', '' "
        "FROM n",
        kAlbumMovies, EscapeSingleQuort(folder));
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
    for (int i = 0; i < kAlbumMovies; ++i) {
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

bool BenchAlbumPage(const wxString& folder)
{
    const wxString home = MakeProfile(folder);
    const wxString big = home + "/Videos/big/";
    const wxString other = home + "/Videos/other/";
    wxFileName::Mkdir(big, 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(other, 0700, wxPATH_MKDIR_FULL);
    const wxString dbPath = home + "/Documents/Reelkeep/Reelkeep.db";
    if (!wxCopyFile(wxGetCwd() + "/nodata.db", dbPath, true)) {
        std::fprintf(stderr, "no nodata.db in %s (build the program_folder target)\n",
                     wxGetCwd().utf8_str().data());
        return false;
    }

    frmMain* window = new frmMain(nullptr, ID_FRMMAIN, "Reelkeep", wxDefaultPosition,
                                  wxSize(1000, 600), wxDEFAULT_FRAME_STYLE & ~wxCLIP_CHILDREN);
    window->Show(true);
    // The new-file check would walk the folder meanwhile: it is not what is measured.
    if (g_update_timer)
        g_update_timer->Stop();
    RunUntilIdle();
    const wxString thumbRoot = window->m_frm_config->GetThumbDir();
    if (!FillAlbum(*window->m_db, big, thumbRoot, DataRecordParser::m_style_movie)) {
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

    std::vector<double> windowTimes, queryTimes;
    size_t rowsShown = 0;
    for (int round = 0; round < kRounds; ++round) {
        // From an empty album area, as after a click on a folder that is no watch folder.
        window->m_dir_tree->SelectItem(otherItem);
        RunUntilIdle();
        const Clock::time_point start = Clock::now();
        window->m_dir_tree->SelectItem(bigItem);
        if (window->m_notebook->GetPageCount() > 0)
            window->m_notebook->GetPage(0)->Update();
        RunUntilIdle();
        windowTimes.push_back(SecondsSince(start));
        rowsShown = window->m_notebook->GetPageCount() > 0
            ? wxDynamicCast(window->m_notebook->GetPage(0), wxVListBox)->GetItemCount()
            : 0;

        // The same query and rows without the window.
        const Clock::time_point queryStart = Clock::now();
        {
            MovieRecList movies;
            window->m_db->SelectFromMovie(movies, big, wxEmptyString, SortMovie::SORT_ACCESS_D, 0,
                                          wxEmptyString, false);
            wxArrayString rows;
            DataRecordParser::QueryHtmlFromWatch(movies, rows, thumbRoot, 1);
        }
        queryTimes.push_back(SecondsSince(queryStart));
    }
    window->Destroy();
    RunUntilIdle();

    const double windowTime = Median(windowTimes);
    const double queryTime = Median(queryTimes);
    const double share = (windowTime - queryTime) / queryTime;
    std::printf("Album of a watch folder with %d movies (%zu rows shown), median of %d rounds:\n"
                "  choosing it in the tree until drawn and idle: %.1f ms (fastest %.1f ms)\n"
                "  album query and rows alone:                    %.1f ms (fastest %.1f ms)\n"
                "  the window's share: %.0f %% of the query and rows (limit %.0f %%)\n",
                kAlbumMovies, rowsShown, kRounds, windowTime * 1000, Fastest(windowTimes) * 1000,
                queryTime * 1000, Fastest(queryTimes) * 1000, share * 100, kWindowShareLimit * 100);
    return rowsShown == size_t(kAlbumMovies) && share < kWindowShareLimit;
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
    bool ok;
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator activate(&loop);
        ok = BenchAlbumPage(folder);
        ok = BenchScoreRestore(folder) && ok;
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    if (removeFolder)
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return ok ? 0 : 1;
}
