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
#include <wx/filefn.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <sys/stat.h>
#include <unistd.h>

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
