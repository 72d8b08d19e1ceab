// Registration on the real main window with real ffmpeg: album creation, the progress
// and failure texts, Stop, the tree form through the watch-folder window, the new-file
// timer and its first tick, the update button, and the watch-folder window it opens.
#include "CatalogueFixture.h"
#include "ControlDrivers.h"
#include "DbAccessor.h"
#include "EventPump.h"
#include "MainWindowFixture.h"
#include "MediaFixtures.h"
#include "ProcessState.h"
#include "ProgramValues.h"
#include "Screenshot.h"
#include "StringList.h"
#include "TempFolder.h"
#include "ThumbLayout.h"
#include "UnreadableFile.h"
#include "frmmain.h"
#include "frmwatchfolders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/dirctrl.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/regex.h>
#include <wx/statbmp.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>

#include <memory>
#include <sys/stat.h>

using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// A status bar that keeps every text set in its first field, in order, without repeats.
class RecordingStatusBar : public wxStatusBar {
public:
    RecordingStatusBar(wxWindow* parent, wxWindowID id, long style, wxArrayString& texts)
        : wxStatusBar(parent, id, style), m_texts(texts)
    {
    }
    void DoUpdateStatusText(int number) override
    {
        const wxString text = GetStatusText(number);
        if (number == 0 && (m_texts.empty() || m_texts.Last() != text))
            m_texts.Add(text);
        wxStatusBar::DoUpdateStatusText(number);
    }

private:
    wxArrayString& m_texts;
};

class RegistrationTest : public MainWindowTest {
protected:
    // One small clip, made once and copied wherever a test needs one.
    static void SetUpTestSuite()
    {
        clips = new TempFolder("clips");
        ClipOptions options;
        options.seconds = 2;
        options.width = 160;
        options.height = 120;
        ASSERT_TRUE(MakeClip(clips->File("clip.mp4"), options));
    }
    static void TearDownTestSuite()
    {
        delete clips;
        clips = nullptr;
    }

    // The main window of a profile without a videos folder, unless asked: the first tick
    // of the new-file timer then offers nothing.
    frmMain* Start(bool keepVideos = false)
    {
        if (!keepVideos)
            wxFileName::Rmdir(Videos(), wxPATH_RMDIR_RECURSIVE);
        window = StartWindow();
        return window;
    }

    // A folder below the home folder, with a trailing separator.
    wxString Folder(const wxString& name)
    {
        const wxString path = Home() + "/" + name;
        wxFileName::Mkdir(path, 0755, wxPATH_MKDIR_FULL);
        return path + "/";
    }

    wxString Clip(const wxString& path)
    {
        wxFileName::Mkdir(wxFileName(path).GetPath(), 0755, wxPATH_MKDIR_FULL);
        EXPECT_TRUE(wxCopyFile(clips->File("clip.mp4"), path)) << path;
        return path;
    }

    wxString WriteFile(const wxString& path, size_t bytes)
    {
        wxFFile(path, "wb").Write(std::string(bytes, 'x').data(), bytes);
        return path;
    }

    // The WATCH rows as "DIR AUTO WATCH SUB".
    wxArrayString WatchRows()
    {
        WatchRecList rows;
        window->m_db->SelectFromWatch(rows);
        wxArrayString texts;
        for (const WatchRec* rec : rows)
            texts.Add(rec->m_dir + " " + rec->m_auto + rec->m_watch + rec->m_sub);
        return texts;
    }

    void Register(const wxString& folder)
    {
        WatchRec rec;
        rec.m_dir = folder;
        rec.m_auto = rec.m_watch = "1";
        rec.m_sub = "0";
        ASSERT_EQ(window->m_db->InsertIntoWatchRec(rec), 0);
        window->m_db->SelectFromWatch(window->m_watch_list);
    }

    MovieRecList& Movies()
    {
        movies.Clear();
        window->m_db->SelectFromMovie(movies, "", "", SortMovie::SORT_NONE, 1, "", true);
        return movies;
    }

    wxArrayString MoviePaths()
    {
        wxArrayString paths;
        for (const MovieRec* rec : Movies())
            paths.Add((*rec)[MovieRec::MOVIE_PATH]);
        paths.Sort();
        return paths;
    }

    wxString Status() { return window->m_status_bar->GetStatusText(0); }

    // Records the title whenever the window handles idle events, as it does at each yield
    // of a registration, and every status text the moment it is set: a text that the next
    // file's or the thumbnail queue's replaces before the window is idle is still seen.
    void WatchProgress()
    {
        window->Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
            if (titles.empty() || titles.Last() != window->GetTitle())
                titles.Add(window->GetTitle());
            event.Skip();
        });
        wxStatusBar* built = window->m_status_bar;
        auto* recording =
            new RecordingStatusBar(window, built->GetId(), built->GetWindowStyle(), statuses);
        recording->SetFieldsCount(built->GetFieldsCount());
        window->SetStatusBar(recording);
        window->m_status_bar = recording;
        built->Destroy();
    }

    void ChooseFolder(const wxString& folder) { window->m_dir_ctrl->SetPath(folder); }

    // Answers Yes to the boxes whose text starts with prefix, No to other questions.
    void AnswerYesTo(const wxString& prefix)
    {
        answer = [prefix](const ShownMessage& box) {
            if (box.message.StartsWith(prefix))
                return wxYES;
            return (box.style & wxYES_NO) ? wxNO : wxOK;
        };
    }

    bool Asked(const wxString& message)
    {
        for (const ShownMessage& box : shown)
            if (box.message == message)
                return true;
        return false;
    }

    // The controls that the running state switches.
    void ExpectIdleState()
    {
        EXPECT_FALSE(window->m_stop_button->IsEnabled());
        EXPECT_TRUE(window->m_update_button->IsEnabled());
        EXPECT_TRUE(window->m_album_button->IsEnabled());
        EXPECT_TRUE(window->m_menu_watch_dir->FindItem(ID_MENUITEM_CREATE_THUMBNAIL)->IsEnabled());
        EXPECT_TRUE(window->m_menu_movie->FindItem(ID_MENUITEM_RECREATE_THUMBNAIL)->IsEnabled());
        EXPECT_TRUE(window->m_menu_movie->FindItem(ID_MENUITEM_RECREATE_THUMBNAIL2)->IsEnabled());
        EXPECT_EQ(window->GetTitle(), "Reelkeep");
    }

    static TempFolder* clips;
    frmMain* window = nullptr;
    MovieRecList movies;
    wxArrayString titles;
    wxArrayString statuses;
};

TempFolder* RegistrationTest::clips = nullptr;

bool IsStoreDate(const wxString& text)
{
    return wxRegEx("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$").Matches(text);
}

} // namespace

TEST_F(RegistrationTest, AFolderAlbumRegistersTheClipsAfterYesAndNothingAfterNo)
{
    const wxString folder = Folder("Clips");
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4"})
        Clip(folder + name);
    WriteFile(folder + "notes.txt", 10);
    const wxString declined = Folder("Declined");
    Clip(declined + "d.mp4");
    const wxString texts = Folder("Texts");
    WriteFile(texts + "readme.txt", 10);
    Start();

    // No: nothing changes.
    ChooseFolder(declined);
    ClickButton(window, ID_BUTTON_CREATE_FOLDER_ALBUM);
    ASSERT_THAT(shown, SizeIs(1));
    EXPECT_EQ(shown[0].message, declined + " in 1 media files. watch folder regist it?");
    EXPECT_EQ(shown[0].caption, "Reelkeep");
    EXPECT_THAT(WatchRows(), IsEmpty());
    EXPECT_THAT(MoviePaths(), IsEmpty());

    // A folder of text files only.
    shown.clear();
    ChooseFolder(texts);
    ClickButton(window, ID_BUTTON_CREATE_FOLDER_ALBUM);
    ASSERT_THAT(shown, SizeIs(1));
    EXPECT_EQ(shown[0].message, "no media files to register");
    EXPECT_EQ(shown[0].caption, "Message");
    EXPECT_THAT(WatchRows(), IsEmpty());
    ExpectIdleState();

    // Yes: the folder becomes a watch folder and its three clips get their rows.
    shown.clear();
    AnswerYesTo(folder + " in 3 media files.");
    ChooseFolder(folder);
    ClickButton(window, ID_BUTTON_CREATE_FOLDER_ALBUM);
    EXPECT_EQ(WatchRows(), Strings({folder + " 110"}));
    EXPECT_EQ(window->m_watch_list.GetCount(), 1u);
    EXPECT_EQ(MoviePaths(), Strings({folder + "a.mp4", folder + "b.mp4", folder + "c.mp4"}));
    for (const MovieRec* rec : Movies()) {
        EXPECT_TRUE(ThumbLayout::IsFingerprint((*rec)[MovieRec::MOVIE_NAME]));
        EXPECT_EQ((*rec)[MovieRec::MOVIE_LENGTH], "2");
        EXPECT_EQ(
            (*rec)[MovieRec::MOVIE_SIZE],
            wxString::Format("%llu", wxFileName::GetSize(clips->File("clip.mp4")).GetValue()));
        EXPECT_TRUE(IsStoreDate((*rec)[MovieRec::LAST_DATE])) << (*rec)[MovieRec::LAST_DATE];
        EXPECT_TRUE(IsStoreDate((*rec)[MovieRec::REGIST_DATE]));
    }
    // The thumbnail queue follows at once, with the first clip's job.
    EXPECT_TRUE(Status().StartsWith("Create a " + folder)) << Status();
    SaveScreenshot(window, "registration");

    // A watch folder already: no question, the new clip is registered at once.
    shown.clear();
    Clip(folder + "e.mp4");
    ClickButton(window, ID_BUTTON_CREATE_FOLDER_ALBUM);
    EXPECT_THAT(shown, IsEmpty());
    EXPECT_EQ(MoviePaths().size(), 4u);
}

TEST_F(RegistrationTest, TheTitleCountsTheFilesFromZero)
{
    const wxString folder = Folder("Five");
    for (const char* name : {"1.mp4", "2.mp4", "3.mp4", "4.mp4", "5.mp4"})
        Clip(folder + name);
    Start();
    WatchProgress();
    AnswerYesTo(folder);
    ChooseFolder(folder);
    ClickButton(window, ID_BUTTON_CREATE_FOLDER_ALBUM);

    // Each yield shows the text of the file before it; the last stays in the title (a
    // later yield, such as the album page's, may have seen it already). The thumbnail
    // queue follows at once, whose first job shows 1 of the 5 movies.
    if (titles.Last() != window->GetTitle())
        titles.Add(window->GetTitle());
    wxArrayString checking;
    for (const wxString& title : titles)
        if (title.StartsWith("Checking..."))
            checking.Add(title);
    EXPECT_EQ(checking,
              Strings({"Checking... 0/5", "Checking... 1/5", "Checking... 2/5", "Checking... 3/5",
                       "Checking... 1/5"}));
}

TEST_F(RegistrationTest, FilesThatCannotBeProbedAreSkippedWithTheirPath)
{
    const wxString folder = Folder("Mixed");
    const wxString good = Clip(folder + "a-good.mp4");
    const wxString small = WriteFile(folder + "b-small.avi", 1000);
    const wxString locked = Clip(folder + "c-locked.mp4");
    ASSERT_TRUE(MakeUnreadable(locked));
    const wxString last = Clip(folder + "d-good.mp4");
    Start();
    WatchProgress();
    AnswerYesTo(folder);
    ChooseFolder(folder);
    ScopedPermissionChecks checks; // root reads every file otherwise
    ClickButton(window, ID_BUTTON_CREATE_FOLDER_ALBUM);
    EXPECT_EQ(MoviePaths(), Strings({good, last}));
    EXPECT_NE(statuses.Index("Cannot get media information. " + small + "\n"), wxNOT_FOUND);
    EXPECT_NE(statuses.Index("Cannot get media information. " + locked + "\n"), wxNOT_FOUND);

    // The update button registers what MOVIE lacks and skips the same way.
    statuses.Clear();
    const wxString tiny = WriteFile(folder + "e-tiny.avi", 1000);
    const wxString fresh = Clip(folder + "f-fresh.mp4");
    ClickButton(window, ID_BUTTON_CREATE_THUMBNAIL);
    statuses.Add(Status());
    EXPECT_EQ(MoviePaths(), Strings({good, last, fresh}));
    EXPECT_NE(statuses.Index("Cannot get media information. " + tiny + "\n"), wxNOT_FOUND);
}

TEST_F(RegistrationTest, StopEndsTheRegistrationWithCancelAndTheNextOneStartsAfresh)
{
    const wxString folder = Folder("Stopped");
    for (const char* name : {"1.mp4", "2.mp4", "3.mp4", "4.mp4"})
        Clip(folder + name);
    Start();
    AnswerYesTo(folder);
    ChooseFolder(folder);
    bool stopWasEnabled = false;
    bool stopped = false;
    window->Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
        if (window->GetTitle() == "Checking... 1/4" && !stopped) {
            stopped = true;
            stopWasEnabled = window->m_stop_button->IsEnabled();
            window->m_stop_requested = true; // what the Stop button does
        }
        event.Skip();
    });
    ClickButton(window, ID_BUTTON_CREATE_FOLDER_ALBUM);
    EXPECT_TRUE(stopWasEnabled);
    EXPECT_EQ(Status(), "Cancel");
    ExpectIdleState();
    EXPECT_EQ(MoviePaths(), Strings({folder + "1.mp4", folder + "2.mp4"}));

    // The watch-folder window's command registers every watch folder, from the start.
    wxCommandEvent command(wxEVT_MENU, ID_FRMWATCHFOLDERS_UPDATE_CHECK);
    window->GetEventHandler()->ProcessEvent(command);
    EXPECT_FALSE(window->m_stop_requested);
    EXPECT_EQ(MoviePaths().size(), 4u);
}

// Regression guard for the probes that run ahead: Stop does not wait for a probe that
// hangs (a playlist naming a FIFO keeps ffmpeg waiting), and no ffmpeg outlives the run.
TEST_F(RegistrationTest, StopKillsTheProbesInFlight)
{
    const wxString folder = Folder("Hanging");
    Clip(folder + "1.mp4");
    ASSERT_EQ(::mkfifo((folder + "part.ts").fn_str(), 0600), 0);
    std::string playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\npart.ts\n";
    while (playlist.size() < 1600)
        playlist += "# the rest of a playlist that is larger than the smallest media file\n";
    const wxString hanging = folder + "2-hanging.mp4";
    wxFFile(hanging, "wb").Write(playlist + "#EXT-X-ENDLIST\n");
    Clip(folder + "3.mp4");
    Start();
    WatchProgress();
    AnswerYesTo(folder);
    ChooseFolder(folder);
    window->Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
        // The hanging probe's turn has come (file 1 is stored; the FIFO is a fourth file)
        // and its ffmpeg runs.
        if (window->GetTitle() == "Checking... 0/4" && !window->m_stop_requested &&
            !ChildrenNamed("ffmpeg").empty())
            window->m_stop_requested = true; // what the Stop button does
        event.Skip();
    });
    ClickButton(window, ID_BUTTON_CREATE_FOLDER_ALBUM);
    EXPECT_EQ(Status(), "Cancel");
    ExpectIdleState();
    EXPECT_EQ(MoviePaths(), Strings({folder + "1.mp4"}));
    EXPECT_EQ(statuses.Index("Cannot get media information. " + hanging + "\n"), wxNOT_FOUND)
        << "the probe was waited out instead of killed";
    EXPECT_TRUE(ChildrenNamed("ffmpeg").empty())
        << ChildrenNamed("ffmpeg").size() << " ffmpeg left running";
}

TEST_F(RegistrationTest, TheTreeFormRegistersEverySubFolderThroughTheWatchFolderWindow)
{
    const wxString root = Folder("Tree");
    const wxString a = Folder("Tree/A");
    const wxString b = Folder("Tree/B");
    Clip(a + "a.mp4");
    Clip(b + "b.mp4");
    Start();
    AnswerYesTo("Create Thumbnail? ");
    ChooseFolder(root);
    SetTicked(window, ID_CHECKBOX_TREE, true);
    ClickButton(window, ID_BUTTON_CREATE_FOLDER_ALBUM);

    // No question about media files: the watch-folder window's question decides.
    ASSERT_THAT(shown, SizeIs(1));
    EXPECT_EQ(shown[0].message, "Create Thumbnail? " + root + " folder.");
    EXPECT_EQ(WatchRows(), Strings({root + " 000", a + " 000", b + " 000"}));
    // Its command 13000 then registers the files of every watch folder.
    EXPECT_TRUE(PumpUntil([this] { return MoviePaths().size() == 2; }))
        << wxJoin(MoviePaths(), '|');
    EXPECT_EQ(MoviePaths(), Strings({a + "a.mp4", b + "b.mp4"}));
}

TEST_F(RegistrationTest, TheNewFileTimerShowsTheMarkerAndDropsVanishedRows)
{
    const wxString folder = Folder("Watched");
    const wxString gone = Clip(folder + "gone.mp4");
    Start();
    // After the first tick the timer waits three minutes; this test makes the next tick.
    ASSERT_TRUE(WaitForFirstNewFileTick());
    Register(folder);
    ASSERT_EQ(window->m_db->InsertIntoMovieRec(MakeMovieRec(gone)), 0);
    ASSERT_TRUE(wxRemoveFile(gone));
    Clip(folder + "new.mp4");
    ASSERT_FALSE(window->m_dirty_marker->IsShown());
    g_update_timer->Start(10, wxTIMER_ONE_SHOT);

    EXPECT_TRUE(PumpUntil([this] { return window->m_dirty_marker->IsShown(); }));
    EXPECT_THAT(MoviePaths(), IsEmpty());
    EXPECT_TRUE(g_update_timer->IsRunning());
    EXPECT_EQ(g_update_timer->GetInterval(), 180000);

    // The update button registers the new file and hides the marker.
    ClickButton(window, ID_BUTTON_CREATE_THUMBNAIL);
    EXPECT_FALSE(window->m_dirty_marker->IsShown());
    EXPECT_EQ(MoviePaths(), Strings({folder + "new.mp4"}));
}

TEST_F(RegistrationTest, TheFirstTickOffersTheVideosFolderWhenNoWatchFolderExists)
{
    Clip(Videos() + "/Holiday/beach.mp4");
    AnswerYesTo("Create Thumbnail? ");
    Start(true);
    const wxString videos = Videos() + "/";
    EXPECT_TRUE(PumpUntil([&] { return Asked("Create Thumbnail? " + videos + " folder."); }))
        << ::testing::PrintToString(shown);
    EXPECT_EQ(window->m_subfolder_choice->GetSelection(), 2);
    EXPECT_EQ(WatchRows(), Strings({videos + " 000", videos + "Holiday/ 000"}));
    EXPECT_TRUE(PumpUntil([this] { return MoviePaths().size() == 1; }))
        << wxJoin(MoviePaths(), '|');
    EXPECT_FALSE(window->m_no_watch_folders);
}

TEST_F(RegistrationTest, WithoutAVideosFolderTheFirstTickRegistersNothing)
{
    Start();
    EXPECT_TRUE(MyVideo.empty()) << MyVideo;
    ASSERT_TRUE(WaitForFirstNewFileTick());
    EXPECT_THAT(shown, IsEmpty());
    EXPECT_THAT(WatchRows(), IsEmpty());
    EXPECT_FALSE(window->m_no_watch_folders);
}

TEST_F(RegistrationTest, TheWatchFolderWindowDeletesTheRowItShowsAfterTheListWasReloaded)
{
    // Regression: the window deleted the list item at the selected row's position, and
    // the main window reloads that list in its own order meanwhile.
    const wxString a = Folder("A");
    const wxString b = Folder("B");
    const wxString c = Folder("C");
    Clip(b + "b.mp4");
    Start();
    Register(a);
    Register(c);
    ChooseFolder(a);
    ChooseMenuItem(window, ID_MENUITEM_EDIT_WATCH_FOLDER);
    auto* watch = wxDynamicCast(wxWindow::FindWindowById(frmWatchFolders::ID_FRMWATCHFOLDERS),
                                frmWatchFolders);
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(watch->IsShown());
    wxGrid* grid = FindChild<wxGrid>(watch, frmWatchFolders::ID_GRID_WATCH_FOLDERS);
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetSelectedRows().size(), 1u); // the chosen folder

    // The main window registers B: the list is reloaded as A, B, C behind the grid's back.
    AnswerYesTo(b);
    ChooseFolder(b);
    ClickButton(window, ID_BUTTON_CREATE_FOLDER_ALBUM);
    ASSERT_EQ(WatchRows().size(), 3u);

    grid->ClearSelection();
    grid->SelectRow(1); // shows C
    AnswerYesTo("The watch folders will be deleted OK?");
    ClickButton(watch, frmWatchFolders::ID_BUTTON_DELETE);
    EXPECT_EQ(WatchRows(), Strings({a + " 110", b + " 110"}));
    EXPECT_EQ(MoviePaths(), Strings({b + "b.mp4"}));
    watch->Destroy();
}

TEST_F(RegistrationTest, BoldMarksTheVisibleWatchFoldersAndTheCommandOpensItsFolder)
{
    const wxString marked = Folder("Marked");
    const wxString plain = Folder("Plain");
    Start();
    Register(marked);
    ChooseFolder(plain);
    const wxTreeItemId plainItem = window->m_dir_tree->GetSelection();
    ChooseFolder(marked);
    const wxTreeItemId markedItem = window->m_dir_tree->GetSelection();
    ASSERT_TRUE(plainItem.IsOk() && markedItem.IsOk());

    SetTicked(window, ID_CHECKBOX_BOLD, true);
    EXPECT_TRUE(window->m_dir_tree->IsBold(markedItem));
    EXPECT_FALSE(window->m_dir_tree->IsBold(plainItem));
    SetTicked(window, ID_CHECKBOX_BOLD, false);
    EXPECT_FALSE(window->m_dir_tree->IsBold(markedItem));

    // Command 13000 with a folder shows that folder's album, whatever the tree shows.
    const wxString other = Folder("Other");
    Clip(other + "o.mp4");
    Register(other);
    wxCommandEvent command(wxEVT_MENU, ID_FRMWATCHFOLDERS_UPDATE_CHECK);
    command.SetString(other);
    window->GetEventHandler()->ProcessEvent(command);
    EXPECT_GE(window->GetTabBrowserIndexByFolderPath(other), 0);
    EXPECT_EQ(MoviePaths(), Strings({other + "o.mp4"}));
}
