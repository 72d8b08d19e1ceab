// The main window's values across a close and a restart, and the ways the program
// ends: e&Xit with its shut-down, and "&Initialize Setting".
#include "ConfigStore.h"
#include "ControlDrivers.h"
#include "EventPump.h"
#include "MainWindowFixture.h"
#include "ProgramValues.h"
#include "ScreenWindows.h"
#include "Screenshot.h"
#include "TempDir.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "UpdateHooks.h"
#include "frmmain.h"
#include "frmwatchfolders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dirctrl.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/splitter.h>

#include <unistd.h>

using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// Each helper opens a new ConfigStore under the same two names, so the tests can read and seed the
// store the window uses between StartWindow and CloseWindow.
class WindowValuesTest : public MainWindowTest {
protected:
    // Set in the constructor so the flag holds before any test starts a window.
    WindowValuesTest() { runNewFileTimer = false; }
    long StoredNumber(const char* key)
    {
        // The fallback -999 marks an absent key. No expected value in these tests is -999, so a
        // key that was never written fails its check.
        return platform::ConfigStore("Orvanta", "Reelkeep").ReadLong(key, -999);
    }
    wxString StoredText(const char* key)
    {
        return platform::ConfigStore("Orvanta", "Reelkeep").Read(key, wxString("<none>"));
    }
    void Store(const char* key, long value)
    {
        // Seeds a value before StartWindow, so the next window reads it at its start.
        platform::ConfigStore("Orvanta", "Reelkeep").Write(key, value);
    }
};

} // namespace

TEST_F(WindowValuesTest, ValuesSurviveACloseAndARestart)
{
    // The folder name holds a blank. The folder is made before the window starts, so the tree can
    // select a folder that exists.
    const wxString folder = Videos() + "/holiday 2024";
    ASSERT_TRUE(wxMkdir(folder));
    frmMain* window = StartWindow();
    // When the placement is not taken, the message prints where the window stayed.
    ASSERT_TRUE(PlaceWindow(window, wxRect(150, 120, 900, 650)))
        << "the window stays at " << ::testing::PrintToString(window->GetRect());
    window->m_sort_choice->SetSelection(3);
    // wxChoice::SetSelection sends no selection event, so the key is set by hand to match the
    // choice.
    window->m_sort_key = 3;
    window->m_search_combo->Clear();
    window->m_search_combo->Append("b");
    window->m_search_combo->Append("a");
    // The combo holds three entries, yet the store gets a count of two: the "(clear history)"
    // entry is not written as a keyword.
    window->m_search_combo->Append("(clear history)");
    window->m_bold_check->SetValue(false);
    window->m_subfolder_choice->SetSelection(1);
    window->m_splitter1->SetSashPosition(250);
    // The lower panel 250 pixels from the frame's bottom: room enough for its controls.
    window->m_splitter2->SetSashPosition(650 - 250);
    window->m_dir_ctrl->SetPath(folder);
    CloseWindow();

    // After the close, the store holds the geometry and the values just set. Keys the test never
    // touched, such as ViewType and ActiveTab, show what the window writes by itself.
    EXPECT_EQ(StoredNumber("x"), 150);
    EXPECT_EQ(StoredNumber("y"), 120);
    EXPECT_EQ(StoredNumber("width"), 900);
    EXPECT_EQ(StoredNumber("height"), 650);
    EXPECT_EQ(StoredNumber("SortMovieKey"), 3);
    EXPECT_EQ(StoredNumber("SashPosition"), 250);
    // The lower sash at 400 in a 650-high frame is stored as its distance from the bottom, 650 −
    // 400 = 250.
    EXPECT_EQ(StoredNumber("SashPositionH"), 250);
    EXPECT_EQ(StoredNumber("ViewSubdirs"), 1);
    EXPECT_EQ(StoredNumber("ChkBold"), 0);
    EXPECT_EQ(StoredNumber("ViewType"), 1);
    EXPECT_EQ(StoredNumber("ActiveTab"), -1);
    EXPECT_EQ(StoredNumber("SerchKeywordCounts"), 2);
    EXPECT_EQ(StoredText("SearchKeyword#0"), "b");
    EXPECT_EQ(StoredText("SearchKeyword#1"), "a");
    EXPECT_EQ(StoredText("SelectedTreeDir"), folder);
    // The settings are written with them.
    EXPECT_NE(StoredText("config/SettingInfoDir"), "<none>");

    // The restarted window reads the same store; choice index 3 shows as "Score A".
    window = StartWindow();
    EXPECT_EQ(window->GetPosition(), wxPoint(150, 120));
    EXPECT_EQ(window->GetSize(), wxSize(900, 650));
    EXPECT_EQ(window->m_sort_choice->GetSelection(), 3);
    EXPECT_EQ(window->m_sort_choice->GetStringSelection(), "Score A");
    EXPECT_EQ(window->m_sort_key, 3);
    const wxArrayString history = window->m_search_combo->GetStrings();
    ASSERT_EQ(history.GetCount(), 3u);
    EXPECT_EQ(history[0], "b");
    EXPECT_EQ(history[1], "a");
    EXPECT_EQ(history[2], "(clear history)");
    EXPECT_FALSE(window->m_bold_check->GetValue());
    EXPECT_EQ(window->m_subfolder_choice->GetSelection(), 0); // not restored
    EXPECT_EQ(window->m_splitter1->GetSashPosition(), 250);
    EXPECT_EQ(window->m_sash_from_bottom, 250);
    // At the restart the stored distance turns back into a position: 650 − 250 = 400.
    EXPECT_EQ(window->m_splitter2->GetSashPosition(), 400);
    EXPECT_EQ(window->m_dir_ctrl->GetPath(), folder);
    // The flag is clear after start-up, even though the start-up selected a folder in the tree.
    EXPECT_FALSE(window->m_skip_tree_events);
    // Selecting a folder in the tree leaves the working folder at the program's own.
    EXPECT_EQ(wxGetCwd(), ProgramDir());
    // No message box came up during the restart.
    EXPECT_THAT(shown, IsEmpty());
    EXPECT_TRUE(SaveScreenshot(window, "main-window-after-restart"));
}

TEST_F(WindowValuesTest, DefaultsOfAnEmptyStoreAndKeysThatDoNotComeBack)
{
    // With an empty store the window shows its defaults: sort key 0, bold on, the first sash at
    // 180, and a history holding only "(clear history)".
    frmMain* window = StartWindow();
    EXPECT_EQ(window->m_sort_key, 0);
    EXPECT_EQ(window->m_sort_choice->GetSelection(), 0);
    EXPECT_TRUE(window->m_bold_check->GetValue());
    EXPECT_EQ(window->m_splitter1->GetSashPosition(), 180);
    EXPECT_EQ(window->m_search_combo->GetCount(), 1u);
    EXPECT_EQ(window->m_search_combo->GetString(0), "(clear history)");
    CloseWindow();

    // "*Find Dup" starts as key 0; so does a view-count key once the counter is off.
    Store("SortMovieKey", 10);
    // A stored 10 comes back as key 0.
    window = StartWindow();
    EXPECT_EQ(window->m_sort_key, 0);
    EXPECT_EQ(window->m_sort_choice->GetSelection(), 0);
    CloseWindow();
    Store("SortMovieKey", 12);
    platform::ConfigStore("Orvanta", "Reelkeep").Write("config/UseViewCounter", false);
    window = StartWindow();
    // With the counter off, the choice has 11 entries, keys 0 to 10. The stored 12 lies outside
    // them, so the window falls back to key 0, "Access D".
    EXPECT_EQ(window->m_sort_choice->GetCount(), 11u);
    EXPECT_EQ(window->m_sort_key, 0);
    EXPECT_EQ(window->m_sort_choice->GetStringSelection(), "Access D");
}

TEST_F(WindowValuesTest, FrameAtTheScreenEdgeKeepsTheStoredGeometry)
{
    frmMain* window = StartWindow();
    // The first window is placed at (100, 100) with its start size. RestartWindow closes it, and
    // that close stores these values.
    ASSERT_TRUE(PlaceWindow(window, wxRect(wxPoint(100, 100), window->GetSize())))
        << "the window stays at " << ::testing::PrintToString(window->GetRect());
    window = RestartWindow();
    // The second window stands at the left screen edge, x = 0.
    ASSERT_TRUE(PlaceWindow(window, wxRect(0, 80, 850, 500)))
        << "the window stays at " << ::testing::PrintToString(window->GetRect());
    CloseWindow();
    // The store still holds the first window's values: 100, 100 and its width 1000. The close at
    // the edge left x, y and width as they were.
    EXPECT_EQ(StoredNumber("x"), 100);
    EXPECT_EQ(StoredNumber("y"), 100);
    EXPECT_EQ(StoredNumber("width"), 1000);
}

// A watch-folder window open at exit wrote into a settings store that was gone.
TEST_F(WindowValuesTest, ShutDownClosesWatchFolderWindowsFirstAndEmptiesTheTempFolder)
{
    // This folder lies outside the temp folder and is linked into it. Its file must survive the
    // emptying.
    TempFolder outside("outside");
    outside.WriteFile("keep.txt", "outside");
    frmMain* window = StartWindow();
    const wxString temp = TempDir();
    // Nested folders check that the emptying reaches files at each depth and leaves the folders
    // themselves.
    ASSERT_TRUE(wxFileName::Mkdir(temp + "sub/deeper", 0700, wxPATH_MKDIR_FULL));
    for (const char* name : {"_info.Clipfolio.utf8.txt", "CommandLog.txt", ".hidden", "sub/a.jpg",
                             "sub/deeper/b.jpg"}) {
        wxFile file(temp + name, wxFile::write);
        file.Write("x");
    }
    // One link points to a folder and one to a file. Removing the links must not touch what they
    // point to.
    ASSERT_EQ(symlink(outside.Path().utf8_str().data(), (temp + "outside").utf8_str().data()), 0);
    ASSERT_EQ(symlink(outside.File("keep.txt").utf8_str().data(),
                      (temp + "sub/link.txt").utf8_str().data()),
              0);
    // An open watch-folder window writes its path box into the settings as it goes.
    ChooseMenuItem(window, ID_MENUITEM_EDIT_WATCH_FOLDER);
    // The watch-folder window is found by its id. wxDynamicCast yields null if the window found is
    // of another class.
    auto* watch = wxDynamicCast(wxWindow::FindWindowById(frmWatchFolders::ID_FRMWATCHFOLDERS),
                                frmWatchFolders);
    ASSERT_NE(watch, nullptr);
    SetText(watch, frmWatchFolders::ID_TEXTCTRL_WATCH_FOLDER_PATH, "/last/path");

    ChooseMenuItem(window, ID_MENUITEM_EXIT);
    // Exit does not close the main window at once, so events are pumped until the fixture has no
    // window left.
    ASSERT_TRUE(PumpUntil([this] { return Window() == nullptr; }))
        << "the window stays, titled " << ::testing::PrintToString(Window()->GetTitle());

    // The watch window's last path reached the store, so that window closed and wrote while the
    // store was still there.
    EXPECT_EQ(StoredText("watchfolder/AddPath"), "/last/path");
    // The folders stay; only the files and links inside them are removed.
    EXPECT_TRUE(wxDirExists(temp));
    EXPECT_TRUE(wxDirExists(temp + "sub/deeper"));
    for (const char* name : {"_info.Clipfolio.utf8.txt", "CommandLog.txt", ".hidden", "sub/a.jpg",
                             "sub/deeper/b.jpg", "outside", "sub/link.txt"}) {
        EXPECT_FALSE(
            wxFileName::Exists(temp + name, wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW))
            << name;
    }
    // The file behind the links keeps its bytes.
    EXPECT_EQ(ReadFileBytes(outside.File("keep.txt")), "outside");
    // No top-level window is left, the watch-folder window included.
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 0u);
}

TEST_F(WindowValuesTest, InitializeSettingRemovesOnlyItsStoreAndEndsAtOnce)
{
    frmMain* window = StartWindow();
    CloseWindow(); // a store and an update store on disk
    window = StartWindow();
    ASSERT_TRUE(wxFileExists(SettingsFile()));
    ASSERT_TRUE(wxFileExists(UpdateSettingsFile()));
    const wxString database = CatalogueFolder() + "/Reelkeep.db";

    ChooseMenuItem(window, ID_MENUITEM_INITIALIZE_SETTING); // answered No
    // The question comes up once, with Yes and No. After No, the store is still on disk.
    ASSERT_THAT(shown, SizeIs(1));
    EXPECT_EQ(shown[0].message, "Initialize and quit OK?");
    EXPECT_EQ(shown[0].caption, "Message");
    EXPECT_EQ(shown[0].style, wxYES_NO | wxICON_EXCLAMATION);
    EXPECT_TRUE(wxFileExists(SettingsFile()));

    // From here on, each question is answered Yes.
    answer = [](const ShownMessage&) { return wxYES; };
    int exitCode = -1;
    bool storeGone = false, othersKept = false;
    // Only the first of the three hooks is set. It records the exit code and checks the files at
    // the moment the exit is asked for.
    ScopedUpdateHooks hooks({[&](int code) {
                                 exitCode = code;
                                 storeGone = !wxFileExists(SettingsFile());
                                 othersKept = wxFileExists(UpdateSettingsFile()) &&
                                     wxFileExists(database) && wxDirExists(TempDir());
                             },
                             nullptr, nullptr});
    // Within this one call, Yes removes the settings file and asks for an exit with code 0.
    ChooseMenuItem(window, ID_MENUITEM_INITIALIZE_SETTING);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(storeGone);
    // The update store, the catalogue database and the temp folder all outlive the initialisation.
    EXPECT_TRUE(othersKept);
}
