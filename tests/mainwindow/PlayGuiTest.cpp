// Playing the selected movie, double clicks and keys on the album page, opening folders,
// removing a file and the manual, on the real main window with stand-in programs.
#include "BrowserTabDataManager.h"
#include "CatalogueFixture.h"
#include "ConfigStore.h"
#include "ControlDrivers.h"
#include "DbAccessor.h"
#include "DesktopOpen.h"
#include "EventCounter.h"
#include "EventPump.h"
#include "FileManagerBus.h"
#include "GermanNumbers.h"
#include "InvokePlayer.h"
#include "MainWindowFixture.h"
#include "ProcessState.h"
#include "Screenshot.h"
#include "StandInProgram.h"
#include "StringList.h"
#include "TempFolder.h"
#include "frmconfig.h"
#include "frmmain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/dirctrl.h>
#include <wx/filefn.h>
#include <wx/htmllbox.h>
#include <wx/regex.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <csignal>
#include <functional>
#include <memory>

#include <sys/stat.h>

using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// The arguments of the run of program that action causes; "no run" when none comes.
wxArrayString NextRun(const StandInProgram& program, const std::function<void()>& action)
{
    const size_t before = program.Runs().size();
    action();
    if (!program.WaitForRuns(before + 1, kEffectDeadlineMs))
        return Strings({"no run"});
    return program.Runs()[before];
}

class PlayTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        {
            platform::ConfigStore settings("Orvanta", "Reelkeep");
            settings.Write("config/ThumbNum", "7");
            settings.Write("config/ThumbWidth", "80");
        }
        // The new-file check would put the videos folder's album in place of the test's.
        runNewFileTimer = false;
        m_window = StartWindow();
        m_films = std::make_unique<TempFolder>("films");
        m_programs = std::make_unique<TempFolder>("programs");
    }

    void TearDown() override
    {
        // The window leaves its players running; the test ends the ones it started.
        if (frmMain* window = Window()) {
            window->m_player.reset();
            window->m_earlier_players.clear();
        }
        MainWindowTest::TearDown();
    }

    // A catalogued file of the films folder.
    wxString AddMovie(const wxString& name, const wxString& length = "60")
    {
        const wxString path = m_films->WriteFile(name, "not a film");
        const wxString fingerprint = wxString::Format("%032x", ++m_movies);
        EXPECT_EQ(m_window->m_db->InsertIntoMovieRec(MakeMovieRec(path, fingerprint, length)), 0);
        return path;
    }

    // The films folder's album page, as the window shows it, laid out on the screen; no
    // row selected.
    void ShowAlbum()
    {
        m_window->AddTabBrowserPage(m_films->Path());
        m_tab = m_window->m_tab_manager->GetActiveBrowserTabId();
        ASSERT_NE(Album(), nullptr) << "no album page for " << m_films->Path();
        EXPECT_TRUE(PumpUntil([this] {
            return Album()->IsShownOnScreen() && Album()->GetClientSize().GetWidth() > 0;
        })) << "the album page never reached the screen";
        EXPECT_TRUE(PumpUntilSettled());
        Select(wxNOT_FOUND);
    }
    wxSimpleHtmlListBox* Album() const
    {
        return wxDynamicCast(m_window->FindWindow(m_tab), wxSimpleHtmlListBox);
    }
    // The page's row of a movie, wherever the sort or a refresh has put it.
    int RowOf(const wxString& path) const
    {
        return m_window->m_tab_manager->GetBrowserTabDataItem(m_tab)->GetMoviePathStrings()->Index(
            path);
    }
    void Select(int row)
    {
        if (wxSimpleHtmlListBox* album = Album())
            album->SetSelection(row);
        else
            ADD_FAILURE() << "the album page is gone";
    }
    void Select(const wxString& path)
    {
        ASSERT_NE(RowOf(path), wxNOT_FOUND) << path;
        Select(RowOf(path));
    }
    // A point x pixels from the left of the row of a movie.
    wxPoint InRow(const wxString& path, int x) const
    {
        const wxRect rect = Album()->GetItemRect(RowOf(path));
        return wxPoint(x, rect.y + rect.height / 2);
    }

    // The process id of the player the window started last; 0 when none.
    int PlayerPid() const { return m_window->m_player ? m_window->m_player->GetPlayerPid() : 0; }

    // A stand-in player under the name, set as the player of every movie.
    std::unique_ptr<StandInProgram> UsePlayer(const wxString& name)
    {
        auto player = std::make_unique<StandInProgram>(m_programs->Path(), name,
                                                       StandInProgram::KEEPS_RUNNING);
        SetText(m_window->m_frm_config, frmConfig::ID_TEXTCTRL_PLAYER1_PATH, player->Path());
        ClickButton(m_window->m_frm_config, wxID_APPLY);
        return player;
    }
    // A recording "xdg-open" first on PATH.
    std::unique_ptr<StandInProgram> UseOpener()
    {
        const wxString bin = m_programs->MakeDir("bin");
        m_pathPrefix = std::make_unique<ScopedPathPrefix>(bin);
        return std::make_unique<StandInProgram>(bin, "xdg-open");
    }
    void UseViewCounter(bool on)
    {
        SetTicked(m_window->m_frm_config, frmConfig::ID_CHECKBOX_USE_VIEW_COUNTER, on);
        ClickButton(m_window->m_frm_config, wxID_APPLY);
    }

    void SendMouse(wxEventType type, const wxPoint& at)
    {
        wxSimpleHtmlListBox* box = Album();
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetId(box->GetId());
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }
    void SendKey(wxWindow* target, int key)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.SetId(target->GetId());
        event.SetEventObject(target);
        target->GetEventHandler()->ProcessEvent(event);
    }

    // The stored row of a movie.
    wxString MovieField(const wxString& path, MovieRec::Field field)
    {
        MovieRecList rows;
        m_window->m_db->SelectFromMovieWithPath(rows, path);
        return rows.IsEmpty() ? wxString("no row") : (*rows.GetFirst()->GetData())[field];
    }
    wxString ScoreViews(const wxString& path)
    {
        const wxString fingerprint = MovieField(path, MovieRec::MOVIE_NAME);
        ScoreRecList rows;
        m_window->m_db->SelectScore(rows);
        for (const ScoreRec* row : rows) {
            if (row->m_movie_name == fingerprint)
                return row->m_view;
        }
        return "no row";
    }

    frmMain* m_window = nullptr;
    std::unique_ptr<TempFolder> m_films;
    std::unique_ptr<TempFolder> m_programs;
    int m_movies = 0;
    int m_tab = -1;
    std::unique_ptr<ScopedPathPrefix> m_pathPrefix;
};

// Counts the ticks of the refresh timer that reach the window.
class RefreshTicks {
public:
    explicit RefreshTicks(wxWindow* window) : m_window(window)
    {
        m_window->Bind(wxEVT_TIMER, &RefreshTicks::OnTick, this, ID_REFRESH_TIMER);
    }
    ~RefreshTicks()
    {
        m_window->Unbind(wxEVT_TIMER, &RefreshTicks::OnTick, this, ID_REFRESH_TIMER);
    }
    int Count() const { return m_count; }

private:
    void OnTick(wxTimerEvent& event)
    {
        ++m_count;
        event.Skip();
    }
    wxWindow* m_window;
    int m_count = 0;
};

} // namespace

TEST_F(PlayTest, EachPlayerGetsItsStartOptionAndKillsOrKeepsTheEarlierPlayer)
{
    // The start's seconds keep their point under a decimal-comma locale.
    ScopedGermanNumbers german;
    EXPECT_TRUE(german.Active()) << "no German locale: the seconds are not checked under it";
    // A quote, blanks and a leading dash: still one argument, never an option.
    const wxString movie = AddMovie("-x \"it's\"  a film.avi", "700");
    ShowAlbum();
    Select(0);

    const struct {
        const char* player;
        wxArrayString option; // for a start of 12.5 s
        bool killsEarlier;
    } cases[] = {
        {"SMPlayer.exe", Strings({}), false}, // run under its own case
        {"gmplayer", Strings({"-ss", "12.500000"}), true},
        {"mplayerc.exe", Strings({"-start", "12500"}), true},
        {"mplayer", Strings({"-ss", "12.500000"}), true},
        {"v-glance", Strings({}), true},
        {"vlc", Strings({}), false},
    };
    for (const auto& c : cases) {
        const auto player = UsePlayer(c.player);
        m_window->m_status_bar->SetStatusText("earlier text");
        wxArrayString expected = c.option;
        expected.Add(movie);
        EXPECT_EQ(NextRun(*player, [&] { m_window->PlayMovie(12.5); }), expected) << c.player;
        EXPECT_EQ(m_window->m_status_bar->GetStatusText(),
                  c.option.empty() ? wxString("earlier text") : movie + "  00:00:12")
            << c.player;
        if (wxString(c.player) == "mplayer")
            SaveScreenshot(m_window, "play-mplayer-status");

        const int earlier = m_window->m_player->GetPlayerPid();
        ASSERT_GT(earlier, 0);
        EXPECT_EQ(NextRun(*player, [&] { m_window->PlayMovie(12.5); }), expected) << c.player;
        // The earlier player is killed, if at all, before the next one starts.
        if (c.killsEarlier)
            EXPECT_TRUE(PumpUntil([&] { return !ProcessIsAlive(earlier); })) << c.player;
        else
            EXPECT_TRUE(ProcessIsAlive(earlier)) << c.player;
    }
    EXPECT_THAT(shown, IsEmpty());
}

TEST_F(PlayTest, DoubleClickPlaysFromTheThumbnailUnderThePointer)
{
    // Catalogued first, so that a lookup by path prefix would find its length instead.
    const wxString longer = AddMovie("known.avi.mkv", "70");
    const wxString known = AddMovie("known.avi", "700");
    const wxString unknown = AddMovie("unknown.avi", "-1");
    const wxString still = AddMovie("still.avi", "0");
    // Rows of length 0 are shown only with still pictures managed.
    SetTicked(m_window->m_frm_config, frmConfig::ID_CHECKBOX_MANAGE_IMAGE, true);
    ClickButton(m_window->m_frm_config, wxID_APPLY);
    ShowAlbum();
    const auto player = UsePlayer("mplayer");

    const struct {
        wxString movie;
        int x;
        const char* start;
    } cases[] = {
        {known, 170, "200.000000"}, // the third of 7 thumbnails 80 pixels wide
        {known, 10, "0.000000"},    {known, 560, "700.000000"}, // the strip's very edge
        {known, 600, "0.000000"}, // the text column
        {longer, 170, "20.000000"}, {unknown, 170, "0.000000"}, {still, 170, "0.000000"},
    };
    for (const auto& c : cases) {
        Select(c.movie);
        EXPECT_EQ(NextRun(*player, [&] { SendMouse(wxEVT_LEFT_DCLICK, InRow(c.movie, c.x)); }),
                  Strings({"-ss", c.start, c.movie}))
            << c.movie << " at " << c.x;
    }
    SaveScreenshot(m_window, "play-double-clicked-album");

    // Every other mouse event goes on to the page: a press selects the row under it, and
    // starts no player.
    Select(known);
    const size_t runs = player->Runs().size();
    const int pid = PlayerPid();
    SendMouse(wxEVT_LEFT_DOWN, InRow(unknown, 170));
    EXPECT_EQ(Album()->GetSelection(), RowOf(unknown));
    EXPECT_TRUE(PumpUntilSettled());
    EXPECT_EQ(PlayerPid(), pid) << "the press started a player";

    // A real double click, through the display: its first press selects the row. Its run
    // is the next one: the press above ran nothing.
    Select(still);
    wxUIActionSimulator mouse;
    ASSERT_TRUE(MovePointerTo(mouse, Album()->ClientToScreen(InRow(known, 170))))
        << "the pointer is at " << ::testing::PrintToString(wxGetMousePosition());
    EXPECT_EQ(NextRun(*player, [&] { mouse.MouseDblClick(); }),
              Strings({"-ss", "200.000000", known}));
    EXPECT_EQ(player->Runs().size(), runs + 1);
}

TEST_F(PlayTest, ACountedPlayCountsDatesAndKeepsTheCountInScore)
{
    const wxString movie = AddMovie("scored.avi");
    m_window->m_db->ScoreUpMovie(movie);
    m_window->WriteScoreIntoDB();
    ASSERT_EQ(ScoreViews(movie), "0");
    ShowAlbum();
    Select(0);
    const auto player = UsePlayer("vlc");

    const wxString today = wxDateTime::Now().Format("%Y-%m-%d ");
    ASSERT_EQ(NextRun(*player, [&] { m_window->PlayMovie(0); }), Strings({movie}));
    EXPECT_EQ(MovieField(movie, MovieRec::VIEW_COUNT), "1");
    const wxString date = MovieField(movie, MovieRec::VIEW_DATE);
    EXPECT_TRUE(wxRegEx("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$").Matches(date))
        << date;
    EXPECT_TRUE(date.StartsWith(today) || date > today) << date;
    EXPECT_EQ(ScoreViews(movie), "1") << "a restart would bring back the old count";

    UseViewCounter(false);
    m_window->m_db->UpdateViewDate(movie, "2001-02-03 04:05:06");
    ASSERT_EQ(NextRun(*player, [&] { m_window->PlayMovie(0); }), Strings({movie}));
    EXPECT_EQ(MovieField(movie, MovieRec::VIEW_COUNT), "1");
    EXPECT_EQ(MovieField(movie, MovieRec::VIEW_DATE), "2001-02-03 04:05:06");
    EXPECT_EQ(ScoreViews(movie), "1");
}

// A player that could not be started said nothing, and the view was counted all the same.
TEST_F(PlayTest, APlayerThatCannotStartIsNamedAndCountsNoView)
{
    const wxString movie = AddMovie("film.avi");
    ShowAlbum();
    Select(movie);
    UseViewCounter(true);
    const wxString programFolder = wxGetCwd(); // the window works in the program folder
    const wxString viewDate = MovieField(movie, MovieRec::VIEW_DATE);
    const struct {
        wxString player;
        wxString status;
    } cases[] = {
        {"cores/nowhere/nowhere.exe",
         "The player nowhere was not found: looked for " + programFolder +
             "/cores/nowhere/nowhere.exe and on PATH."},
        {m_programs->Path() + "/no player",
         "The player " + m_programs->Path() + "/no player was not found."},
        {"no-such-player", "The player no-such-player was not found on PATH."},
    };
    for (const auto& c : cases) {
        SetText(m_window->m_frm_config, frmConfig::ID_TEXTCTRL_PLAYER1_PATH, c.player);
        ClickButton(m_window->m_frm_config, wxID_APPLY);
        m_window->m_status_bar->SetStatusText(wxEmptyString);
        ChooseMenuItem(m_window, ID_MENUITEM_PLAY_MOVIE);
        EXPECT_EQ(m_window->m_status_bar->GetStatusText(), c.status) << c.player;
        EXPECT_EQ(m_window->m_player, nullptr) << c.player;
        EXPECT_EQ(MovieField(movie, MovieRec::VIEW_COUNT), "0") << c.player;
        EXPECT_EQ(MovieField(movie, MovieRec::VIEW_DATE), viewDate) << c.player;
    }
    // A player that starts counts the view.
    const auto player = UsePlayer("vlc");
    ASSERT_EQ(NextRun(*player, [&] { m_window->PlayMovie(0); }), Strings({movie}));
    EXPECT_EQ(MovieField(movie, MovieRec::VIEW_COUNT), "1");
}

TEST_F(PlayTest, WithoutAPlayableSelectionNothingPlaysOrCounts)
{
    const wxString gone = AddMovie("gone.avi");
    wxRemoveFile(gone);
    const wxString notes = AddMovie("notes.txt");
    const wxString film = AddMovie("film.avi");
    ShowAlbum();
    const auto player = UsePlayer("vlc");

    const struct {
        wxString movie; // empty: no selection
        const char* message;
        const char* caption;
    } cases[] = {
        {"", "File not exist.", "Error"},
        {gone, "File not exist.", "Error"},
        {notes, "This file is not valid Media file.", "Clipfolio"},
    };
    for (const auto& c : cases) {
        Select(RowOf(c.movie));
        shown.clear();
        ChooseMenuItem(m_window, ID_MENUITEM_PLAY_MOVIE);
        ASSERT_THAT(shown, SizeIs(1)) << c.movie;
        EXPECT_EQ(shown[0].message, c.message);
        EXPECT_EQ(shown[0].caption, c.caption);
        EXPECT_TRUE(shown[0].style & wxICON_ERROR);
    }
    // A double click without a selected row does nothing at all.
    Select(wxNOT_FOUND);
    shown.clear();
    SendMouse(wxEVT_LEFT_DCLICK, InRow(gone, 10));
    EXPECT_THAT(shown, IsEmpty());

    EXPECT_TRUE(PumpUntilSettled());
    EXPECT_EQ(m_window->m_player, nullptr);
    EXPECT_EQ(MovieField(gone, MovieRec::VIEW_COUNT), "0");
    EXPECT_EQ(MovieField(notes, MovieRec::VIEW_COUNT), "0");
    // A playable file then plays: its run is the player's first.
    Select(film);
    EXPECT_EQ(NextRun(*player, [&] { ChooseMenuItem(m_window, ID_MENUITEM_PLAY_MOVIE); }),
              Strings({film}));
    EXPECT_EQ(player->Runs().size(), 1u);
}

TEST_F(PlayTest, EnterPlaysAndDeleteAsksOnlyOnTheAlbumPage)
{
    AddMovie("first.avi");
    AddMovie("second.avi");
    ShowAlbum();
    Select(0);
    const wxString first = m_window->GetSelectedMoviePath();
    const auto player = UsePlayer("mplayer");

    for (int key : {WXK_RETURN, WXK_NUMPAD_ENTER}) {
        EXPECT_EQ(NextRun(*player, [&] { SendKey(Album(), key); }),
                  Strings({"-ss", "0.000000", first}))
            << key;
    }
    SendKey(Album(), WXK_DELETE);
    ASSERT_THAT(shown, SizeIs(1));
    EXPECT_EQ(shown[0].message, "Do you want to remove the movie file? " + first);
    EXPECT_TRUE(wxFileExists(first)) << "the answer was No";

    // Elsewhere the keys do nothing of their own.
    shown.clear();
    const size_t runs = player->Runs().size();
    const int pid = PlayerPid();
    for (wxWindow* place :
         {static_cast<wxWindow*>(m_window->m_search_combo),
          static_cast<wxWindow*>(m_window->m_dir_tree), static_cast<wxWindow*>(m_window)}) {
        SendKey(place, WXK_DELETE);
        if (place != m_window->m_search_combo)
            SendKey(place, WXK_RETURN);
    }
    EXPECT_TRUE(PumpUntilSettled());
    EXPECT_THAT(shown, IsEmpty());
    EXPECT_EQ(PlayerPid(), pid) << "a key elsewhere started a player";

    // Every key goes on to the page as well: the arrows still move the selection. Enter
    // then plays that row, in the next run: the keys elsewhere ran nothing.
    SendKey(Album(), WXK_DOWN);
    EXPECT_EQ(Album()->GetSelection(), 1);
    const wxString second = m_window->GetSelectedMoviePath();
    EXPECT_EQ(NextRun(*player, [&] { SendKey(Album(), WXK_RETURN); }),
              Strings({"-ss", "0.000000", second}));
    EXPECT_EQ(player->Runs().size(), runs + 1);
}

TEST_F(PlayTest, RemovalAsksDeletesOnYesAndRefreshesOnceEitherWay)
{
    const wxString keep = AddMovie("keep.avi");
    const wxString drop = AddMovie("drop.avi");
    ShowAlbum();
    RefreshTicks ticks(m_window);

    Select(keep);
    ChooseMenuItem(m_window, ID_MENUITEM_REMOVE_MOVIE_FILE);
    ASSERT_THAT(shown, SizeIs(1));
    EXPECT_EQ(shown[0].message, "Do you want to remove the movie file? " + keep);
    EXPECT_EQ(shown[0].caption, "Message");
    EXPECT_EQ(shown[0].style & (wxYES_NO | wxICON_EXCLAMATION), wxYES_NO | wxICON_EXCLAMATION);
    EXPECT_TRUE(wxFileExists(keep));
    EXPECT_TRUE(PumpUntil([&] { return ticks.Count() >= 1; }));
    EXPECT_TRUE(PumpUntilSettled());
    EXPECT_EQ(ticks.Count(), 1);

    answer = [](const ShownMessage&) { return wxYES; };
    Select(drop);
    ChooseMenuItem(m_window, ID_MENUITEM_REMOVE_MOVIE_FILE);
    EXPECT_FALSE(wxFileExists(drop));
    EXPECT_EQ(Album()->GetCount(), 2u) << "the row goes with the refresh, not before";
    EXPECT_TRUE(PumpUntil([&] { return ticks.Count() >= 2; }));
    EXPECT_TRUE(PumpUntil([&] { return Album() && Album()->GetCount() == 1; }))
        << "the refresh did not drop the row of the removed file";
    EXPECT_EQ(MovieField(drop, MovieRec::MOVIE_PATH), "no row");
    // One tick, and the timer stands still after it: it does not repeat.
    EXPECT_TRUE(PumpUntilSettled());
    EXPECT_EQ(ticks.Count(), 2);
    ASSERT_NE(g_refresh_timer, nullptr);
    EXPECT_FALSE(g_refresh_timer->IsRunning()) << "the refresh timer repeats";
}

TEST_F(PlayTest, TwoRemovalsInARowShareOneTimerAndOneRefresh)
{
    AddMovie("one.avi");
    AddMovie("two.avi");
    ShowAlbum();
    RefreshTicks ticks(m_window);

    Select(0);
    ChooseMenuItem(m_window, ID_MENUITEM_REMOVE_MOVIE_FILE);
    wxTimer* timer = g_refresh_timer.get();
    ASSERT_NE(timer, nullptr);
    Select(1);
    ChooseMenuItem(m_window, ID_MENUITEM_REMOVE_MOVIE_FILE);
    EXPECT_EQ(g_refresh_timer.get(), timer);
    EXPECT_THAT(shown, SizeIs(2));
    // The tick comes; once it is handled the timer stands still, so no second one follows.
    EXPECT_TRUE(PumpUntil([&] { return ticks.Count() >= 1; }));
    EXPECT_TRUE(PumpUntilSettled());
    EXPECT_EQ(ticks.Count(), 1);
    EXPECT_FALSE(timer->IsRunning());
}

TEST_F(PlayTest, OpenMovieFolderSelectsTheFileElseOpensTheChosenFolder)
{
    const auto opener = UseOpener();
    const wxString movie = AddMovie("a #1 film?.avi");
    ASSERT_TRUE(wxRegEx("^[-/A-Za-z0-9_.]+$").Matches(m_films->Path())) << "escaped below";
    ShowAlbum();
    Select(0);
    {
        FileManagerBus bus;
        ASSERT_TRUE(bus.Ready()) << "no private session bus";
        ChooseMenuItem(m_window, ID_MENUITEM_OPEN_MOVIE_FOLDER);
        ASSERT_EQ(bus.Calls().size(), 1u);
        EXPECT_EQ(bus.Calls()[0].method, "ShowItems");
        EXPECT_EQ(bus.Calls()[0].uris,
                  Strings({"file://" + m_films->Path() + "/a%20%231%20film%3F.avi"}));
        // (The runs below are the opener's first three: it did not run here either.)
        EXPECT_TRUE(opener->Runs().empty()) << "the file manager answered";
    }
    {
        // A desktop whose file manager does not answer: the movie's folder is opened.
        FileManagerBus bus(FileManagerBus::WITHOUT_FILE_MANAGER);
        ASSERT_TRUE(bus.Ready()) << "no private session bus";
        EXPECT_EQ(
            NextRun(*opener, [&] { ChooseMenuItem(m_window, ID_MENUITEM_OPEN_MOVIE_FOLDER); }),
            Strings({m_films->Path()}));
    }

    // Without a selected movie, and from the folder menu: the folder chosen in the tree.
    FileManagerBus bus;
    // (A folder that is no watch folder shows no page, so no movie is selected.)
    m_window->m_dir_ctrl->SetPath(m_programs->Path());
    const wxString chosen = m_window->m_dir_ctrl->GetPath();
    ASSERT_EQ(chosen, m_programs->Path());
    ASSERT_EQ(m_window->GetSelectedMoviePath(), "");
    for (int command : {ID_MENUITEM_OPEN_MOVIE_FOLDER, ID_MENUITEM_OPEN_FOLDER}) {
        EXPECT_EQ(NextRun(*opener, [&] { ChooseMenuItem(m_window, command); }), Strings({chosen}))
            << command;
    }
    EXPECT_TRUE(bus.Calls().empty());
    EXPECT_EQ(opener->Runs().size(), 3u) << "the opener ran beside the file manager's answer";
}

TEST_F(PlayTest, ManualOpensTheFileBesideTheProgram)
{
    const auto opener = UseOpener();
    const wxString manual = m_window->m_startup_dir + "/manual-windows.pdf";
    EXPECT_EQ(NextRun(*opener, [&] { ChooseMenuItem(m_window, ID_MENUITEM_MANUAL); }),
              Strings({manual}));
    EXPECT_TRUE(wxFileExists(manual));
}

TEST_F(PlayTest, EnterThroughTheDisplayPlaysOnThePageAndSearchesInTheSearchBox)
{
    const wxString movie = AddMovie("film.avi");
    ShowAlbum();
    Select(0);
    const auto player = UsePlayer("mplayer");
    wxUIActionSimulator keys;

    ASSERT_TRUE(GiveFocus(Album())) << "the album page never got the keyboard";
    EXPECT_EQ(NextRun(*player, [&] { keys.Char(WXK_RETURN); }),
              Strings({"-ss", "0.000000", movie}));

    // The tree keeps Enter and Delete to itself: once it has had both keys, nothing
    // else has happened.
    ASSERT_TRUE(GiveFocus(m_window->m_dir_tree)) << "the folder tree never got the keyboard";
    const int pid = PlayerPid();
    {
        EventCounter treeKeys(m_window->m_dir_tree, wxEVT_KEY_DOWN);
        keys.Char(WXK_DELETE);
        keys.Char(WXK_RETURN);
        EXPECT_TRUE(PumpUntil([&] { return treeKeys.Count() >= 2; }))
            << "the tree had " << treeKeys.Count() << " of the 2 keys";
        EXPECT_TRUE(PumpUntilSettled());
    }
    EXPECT_THAT(shown, IsEmpty());
    EXPECT_EQ(PlayerPid(), pid) << "a key in the tree started a player";
    EXPECT_EQ(player->Runs().size(), 1u);
    EXPECT_TRUE(wxFileExists(movie));

    // The search takes the keyword into the search history.
    ASSERT_TRUE(GiveFocus(m_window->m_search_combo)) << "the search box never got the keyboard";
    keys.Text("film");
    keys.Char(WXK_RETURN);
    EXPECT_TRUE(PumpUntil([&] {
        return m_window->m_search_combo->GetCount() > 0 &&
            m_window->m_search_combo->GetString(0) == "film";
    })) << "the search box holds \""
        << m_window->m_search_combo->GetValue() << "\"";
}

TEST_F(PlayTest, APlayerStillRunningAtShutDownKeepsRunning)
{
    AddMovie("long.avi");
    ShowAlbum();
    Select(0);
    // The player, once it has logged its start, answers for as long as it runs: it turns
    // a file "ping" beside it into "pong". A killed player never answers.
    const wxString answering = m_programs->WriteFile(
        "answering",
        "#!/bin/sh\n"
        "i=0\n"
        "while [ $i -lt 2400 ]; do\n"
        "  mv -f \"$(dirname \"$0\")/ping\" \"$(dirname \"$0\")/pong\" 2>/dev/null\n"
        "  sleep 0.05; i=$((i + 1))\n"
        "done\n");
    ASSERT_EQ(::chmod(answering.utf8_str().data(), 0755), 0) << answering;
    StandInProgram player(m_programs->Path(), "mplayer", answering);
    SetText(m_window->m_frm_config, frmConfig::ID_TEXTCTRL_PLAYER1_PATH, player.Path());
    ClickButton(m_window->m_frm_config, wxID_APPLY);
    ASSERT_EQ(NextRun(player, [&] { m_window->PlayMovie(0); }).size(), 3u);
    const int pid = m_window->m_player->GetPlayerPid();
    CloseWindow();
    // Asked after the shut-down, which would have killed it.
    m_programs->WriteFile("ping", "");
    EXPECT_TRUE(PumpUntil([&] { return wxFileExists(m_programs->File("pong")); }))
        << "the player does not answer after the shut-down";
    EXPECT_TRUE(ProcessIsAlive(pid));
    ::kill(pid, SIGKILL);
}
