// Starting the main window: the folders and the catalogue a first start makes, what a
// second start keeps, the window and its state after start-up, and a missing template.
#include "CatalogueFixture.h"
#include "ConfigStore.h"
#include "DataRecordParser.h"
#include "DbAccessor.h"
#include "EventPump.h"
#include "MainWindowFixture.h"
#include "ProgramValues.h"
#include "Screenshot.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "ThumbStyle.h"
#include "Util.h"
#include "WorkingFolder.h"
#include "frmconfig.h"
#include "frmmain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/dirctrl.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>

using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

int Mode(const wxString& path)
{
    struct stat info;
    if (stat(path.utf8_str().data(), &info) != 0)
        return -1;
    return info.st_mode & 07777;
}

class StartupTest : public MainWindowTest {
protected:
    StartupTest() { runNewFileTimer = false; }
};

} // namespace

TEST_F(StartupTest, FirstStartMakesFoldersAndCatalogueAndShowsTheWindow)
{
    // The new-file timer as the constructor leaves it, before any tick.
    int timerInterval = 0;
    bool timerRunning = false;
    frmMain* window = StartWindow([&](wxWindow* parent, wxWindowID id, const wxString& caption,
                                      const wxPoint& pos, const wxSize& size, long style) {
        frmMain* made = new frmMain(parent, id, caption, pos, size, style);
        timerInterval = g_update_timer ? g_update_timer->GetInterval() : 0;
        timerRunning = g_update_timer && g_update_timer->IsRunning();
        return made;
    });

    EXPECT_EQ(Mode(Home() + "/.Reelkeep10.dir"), 0700);
    EXPECT_EQ(Mode(Home() + "/.Reelkeep10.dir/temp"), 0700);
    EXPECT_TRUE(wxDirExists(CatalogueFolder()));
    EXPECT_TRUE(wxDirExists(CatalogueFolder() + "/thum"));
    EXPECT_TRUE(IsSameFile(CatalogueFolder() + "/Reelkeep.db", ProgramDir() + "/nodata.db"));
    EXPECT_EQ(MyDocumentAlbum, CatalogueFolder());
    EXPECT_EQ(MyVideo, Videos());
    EXPECT_EQ(window->m_startup_dir, ProgramDir());
    EXPECT_THAT(shown, IsEmpty());

    EXPECT_EQ(window->GetId(), ID_FRMMAIN);
    EXPECT_EQ(window->GetTitle(), "Reelkeep");
    EXPECT_EQ(window->GetSize(), wxSize(1000, 600));
    EXPECT_EQ(window->GetName(), "frame");
    EXPECT_EQ(window->GetWindowStyleFlag() & wxCLIP_CHILDREN, 0);
    EXPECT_TRUE(window->IsShown());
    EXPECT_GT(window->GetIcons().GetIconCount(), 0u);

    // The state start-up leaves behind.
    EXPECT_FALSE(window->m_stop_button->IsEnabled());
    EXPECT_TRUE(window->m_update_button->IsEnabled());
    EXPECT_FALSE(window->m_comment_text->IsEnabled());
    EXPECT_FALSE(window->m_dirty_marker->IsShown());
    EXPECT_TRUE(window->m_no_watch_folders);
    EXPECT_TRUE(window->m_watch_list.IsEmpty());
    EXPECT_FALSE(window->m_busy);
    EXPECT_EQ(window->m_view_type, 1);
    EXPECT_EQ(window->m_snap_method, 0);
    EXPECT_EQ(window->m_player, nullptr);
    EXPECT_TRUE(timerRunning);
    EXPECT_EQ(timerInterval, 500);
    ASSERT_NE(g_update_timer, nullptr);
    EXPECT_FALSE(g_update_timer->IsOneShot());
    EXPECT_EQ(g_update_timer->GetId(), ID_UPDATE_TIMER);
    EXPECT_EQ(g_update_timer->GetOwner(), window);
    EXPECT_EQ(window->m_dir_tree, window->m_dir_ctrl->GetTreeCtrl());

    // The settings window lives from the start, hidden, with the catalogue lent to it.
    frmConfig* settings = wxDynamicCast(wxWindow::FindWindowById(ID_FRMCONFIG), frmConfig);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings, window->m_frm_config);
    EXPECT_EQ(settings->GetParent(), window);
    EXPECT_FALSE(settings->IsShown());
    EXPECT_EQ(window->m_db->GetPath(), CatalogueFolder() + "/Reelkeep.db");
    EXPECT_EQ(window->m_db->GetOpenResult(), 0);

    // The album style is fixed for the run from the settings.
    EXPECT_EQ(DataRecordParser::m_style_movie.width, LeadingNumber(settings->GetThumbWidth()));
    EXPECT_EQ(DataRecordParser::m_style_movie.number, LeadingNumber(settings->GetThumbNum()));
    EXPECT_GT(DataRecordParser::m_style_movie.width, 0);

    EXPECT_TRUE(SaveScreenshot(window, "main-window-first-start"));
}

TEST_F(StartupTest, SecondStartKeepsTheCatalogueAndItsRows)
{
    frmMain* window = StartWindow();
    ASSERT_EQ(window->m_db->InsertIntoMovieRec(MakeMovieRec(Videos() + "/a.mp4")), 0);
    WatchRec watch;
    watch.m_dir = Videos() + "/";
    watch.m_auto = watch.m_watch = "1";
    watch.m_sub = "0";
    ASSERT_EQ(window->m_db->InsertIntoWatchRec(watch), 0);

    window = RestartWindow();
    MovieRecList rows;
    window->m_db->SelectFromMovieWithPath(rows, Videos() + "/a.mp4");
    EXPECT_EQ(rows.GetCount(), 1u);
    EXPECT_FALSE(window->m_no_watch_folders);
    ASSERT_EQ(window->m_watch_list.GetCount(), 1u);
    EXPECT_EQ(window->m_watch_list.GetFirst()->GetData()->m_dir, Videos() + "/");
    EXPECT_THAT(shown, IsEmpty());
}

TEST_F(StartupTest, SortChoiceHoldsElevenOrFifteenKeysByTheViewCounter)
{
    const wxString eleven[] = {"Access D",   "Access A",   "Score D",  "Score A",
                               "FilePath A", "FilePath D", "Size A",   "Size D",
                               "Duration A", "Duration D", "*Find Dup"};
    const wxString four[] = {"*Count D", "*Count A", "*View D", "*View A"};

    frmMain* window = StartWindow(); // the view counter is on by default
    ASSERT_EQ(window->m_sort_choice->GetCount(), 15u);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(window->m_sort_choice->GetString(i), eleven[i]) << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(window->m_sort_choice->GetString(11 + i), four[i]) << i;
    CloseWindow();

    platform::ConfigStore("Orvanta", "Reelkeep").Write("config/UseViewCounter", false);
    window = StartWindow();
    ASSERT_EQ(window->m_sort_choice->GetCount(), 11u);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(window->m_sort_choice->GetString(i), eleven[i]) << i;
}

// A program folder without "nodata.db" once left an empty database that every
// statement failed on, without a word.
TEST_F(StartupTest, MissingTemplateIsReportedAndTheWindowStillOpens)
{
    TempFolder program("program");
    wxDir dir(ProgramDir());
    wxString name;
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name)) {
        if (name == "nodata.db")
            continue;
        ASSERT_EQ(symlink((ProgramDir() + "/" + name).utf8_str().data(),
                          program.File(name).utf8_str().data()),
                  0);
    }
    ScopedWorkingFolder inProgram(program.Path());
    ASSERT_TRUE(inProgram.Entered());
    const wxWeakRef<frmMain> window = new frmMain(nullptr);
    // Not about the first tick of the new-file timer, which offers the videos folder.
    if (!runNewFileTimer && g_update_timer)
        g_update_timer->Stop();
    EXPECT_TRUE(PumpUntilSettled()) << "the window's start-up events never ended";

    EXPECT_THAT(shown, SizeIs(1));
    if (!shown.empty()) {
        EXPECT_EQ(shown[0].caption, "Error");
        EXPECT_NE(shown[0].style & wxICON_ERROR, 0);
        EXPECT_TRUE(shown[0].message.Contains("nodata.db")) << shown[0].message;
    }
    EXPECT_TRUE(window->IsShown());
    EXPECT_FALSE(wxFileExists(CatalogueFolder() + "/Reelkeep.db"));
    window->Destroy();
    EXPECT_TRUE(PumpUntil([&] { return !window; })) << "the window stays";
}

namespace {

// A catalogue with one watch folder and one movie, as a user has it after a first run.
wxString UsedCatalogue(const wxString& folder, const wxString& videos)
{
    wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
    const wxString path = CopyTemplateDatabase(folder + "/Reelkeep.db");
    DbAccessor db(path);
    WatchRec watch;
    watch.m_dir = videos + "/";
    watch.m_auto = watch.m_watch = "1";
    watch.m_sub = "0";
    EXPECT_EQ(db.InsertIntoWatchRec(watch), 0);
    db.UpdateMovie("BEGIN");
    for (int i = 0; i < 300; ++i) {
        const wxString movie = wxString::Format("%s/movie %03d.avi", videos, i);
        EXPECT_EQ(db.InsertIntoMovieRec(MakeMovieRec(movie)), 0);
        db.UpdateMovieComment(movie, wxString('c', 300));
    }
    db.UpdateMovie("COMMIT");
    return path;
}

} // namespace

// A catalogue of random bytes, or one cut short, looked like a first start: an empty
// album and the offer of the videos folder, which then found "no media files".
TEST_F(StartupTest, DamagedCatalogueIsToldByNameAndTheProgramEndsWithoutTouchingIt)
{
    const wxString path = CatalogueFolder() + "/Reelkeep.db";
    std::mt19937 random(28);
    std::string noise(100000, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random());
    struct Case {
        const char* what;
        std::function<void()> damage;
        const char* problem;
    };
    const Case cases[] = {
        {"random bytes",
         [&] {
             wxFileName::Mkdir(CatalogueFolder(), 0755, wxPATH_MKDIR_FULL);
             wxFile file(path, wxFile::write);
             file.Write(noise.data(), noise.size());
         },
         "file is not a database"},
        {"cut to 30,000 bytes",
         [&] {
             UsedCatalogue(CatalogueFolder(), Videos());
             ASSERT_EQ(::truncate(path.utf8_str().data(), 30000), 0);
         },
         "damaged"},
    };
    runNewFileTimer = true; // the offer of a first start must not come either
    for (const Case& c : cases) {
        shown.clear();
        c.damage();
        const std::string before = ReadFileBytes(path);
        const wxWeakRef<frmMain> window = new frmMain(nullptr);
        EXPECT_FALSE(window->HasCatalogue()) << c.what;
        EXPECT_FALSE(window->IsShown()) << c.what;
        EXPECT_EQ(g_update_timer, nullptr) << c.what << ": the new-file timer runs";
        EXPECT_TRUE(PumpUntilSettled()) << c.what;
        ASSERT_THAT(shown, SizeIs(1)) << c.what;
        EXPECT_EQ(shown[0].caption, "Error") << c.what;
        EXPECT_NE(shown[0].style & wxICON_ERROR, 0) << c.what;
        EXPECT_TRUE(shown[0].message.Contains(path) && shown[0].message.Contains(c.problem))
            << c.what << ": " << shown[0].message;
        window->Destroy();
        EXPECT_TRUE(PumpUntil([&] { return !window; })) << c.what << ": the window stays";
        EXPECT_THAT(shown, SizeIs(1)) << c.what;
        EXPECT_EQ(ReadFileBytes(path), before) << c.what << ": the catalogue was written";
        // The start that stopped wrote no window values over the user's.
        EXPECT_FALSE(wxFileExists(SettingsFile())) << c.what << ": " << SettingsFile();
        wxRemoveFile(path);
    }
}

// While another program held the catalogue, start-up took it for an empty one: an empty
// album and the first-start offer, although WATCH had a row.
TEST_F(StartupTest, BusyCatalogueIsWaitedForThenAskedAboutAndNeverTakenForAnEmptyOne)
{
    const wxString path = UsedCatalogue(CatalogueFolder(), Videos());
    const std::string before = ReadFileBytes(path);
    auto other = std::make_unique<DbAccessor>(path);
    ASSERT_EQ(other->UpdateMovie("BEGIN EXCLUSIVE"), 0);

    // No: the program ends, and the file stays as the other program has it.
    runNewFileTimer = true;
    wxWeakRef<frmMain> window = new frmMain(nullptr);
    EXPECT_FALSE(window->HasCatalogue());
    EXPECT_FALSE(window->IsShown());
    ASSERT_THAT(shown, SizeIs(1));
    EXPECT_EQ(shown[0].style & wxYES_NO, wxYES_NO);
    EXPECT_TRUE(shown[0].message.Contains(path) && shown[0].message.Contains("in use"))
        << shown[0].message;
    window->Destroy();
    EXPECT_TRUE(PumpUntil([&] { return !window; })) << "the window stays";
    EXPECT_THAT(shown, SizeIs(1));
    EXPECT_EQ(ReadFileBytes(path), before) << "the catalogue was written";

    // Yes once the other program has let go: the window shows the catalogue as it is.
    shown.clear();
    std::chrono::steady_clock::duration waited{};
    const auto start = std::chrono::steady_clock::now();
    answer = [&](const ShownMessage& box) {
        if (!box.message.Contains("in use"))
            return (box.style & wxYES_NO) == wxYES_NO ? wxNO : wxOK;
        waited = std::chrono::steady_clock::now() - start;
        other->UpdateMovie("ROLLBACK");
        return wxYES;
    };
    frmMain* started = StartWindow();
    EXPECT_TRUE(started->HasCatalogue());
    EXPECT_GE(waited, std::chrono::milliseconds(DbAccessor::kBusyTimeoutMs));
    EXPECT_THAT(shown, SizeIs(1));
    EXPECT_EQ(started->m_watch_list.GetCount(), 1u);
    EXPECT_FALSE(started->m_no_watch_folders);
    EXPECT_TRUE(WaitForFirstNewFileTick());
    EXPECT_THAT(shown, SizeIs(1)) << "the first-start offer came";
    other.reset();
    CloseWindow();
    DbAccessor db(path);
    WatchRecList watch;
    db.SelectFromWatch(watch);
    EXPECT_EQ(watch.GetCount(), 1u);
}
