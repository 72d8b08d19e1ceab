// The program Reelkeep itself, started as a user starts it: through a link, from another
// working folder, in a language that is not installed. It finds the files beside it and
// opens its window without any box; its close box ends it, and the next start shows the
// window as it was left; "&Initialize Setting" ends it at once. A window manager (openbox)
// frames its windows, as on a user's desktop.
#include "ChildProcess.h"
#include "ConfigStore.h"
#include "DbAccessor.h"
#include "EventPump.h"
#include "MainWindowFixture.h"
#include "ScreenWindows.h"
#include "TempDir.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "WorkingFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/gdicmn.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <memory>

#include <unistd.h>

// Last: the X headers define names such as None, Bool and Status.
#include <X11/Xlib.h>

namespace {

// Where and how large an earlier run left the window (with the window manager's frame).
const wxRect kLeftAt(150, 120, 900, 650);

void StoreGeometry(platform::ConfigStore& store, const wxRect& rect)
{
    store.Write("x", static_cast<long>(rect.x));
    store.Write("y", static_cast<long>(rect.y));
    store.Write("width", static_cast<long>(rect.width));
    store.Write("height", static_cast<long>(rect.height));
}

wxRect StoredGeometry(platform::ConfigStore& store)
{
    return wxRect(store.ReadLong("x", -1), store.ReadLong("y", -1), store.ReadLong("width", -1),
                  store.ReadLong("height", -1));
}

// How many popups (menus: top-level windows that no window manager ever manages) the
// display shows.
int ViewablePopupCount()
{
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return 0;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display.get(), DefaultRootWindow(display.get()), &root, &parent, &children,
                    &count))
        return 0;
    int popups = 0;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display.get(), children[i], &attributes) &&
            attributes.map_state == IsViewable && attributes.override_redirect)
            ++popups;
    }
    if (children)
        XFree(children);
    return popups;
}

class ProgramStartTest : public MainWindowTest {
protected:
    // Without a videos folder the first timer tick offers nothing: no question comes up.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(wxRmdir(Videos()));
    }

    // Starts the program file and waits until its main window is on the screen; false
    // when it ended or no window came.
    bool StartProgram(platform::ChildProcess& program, const wxString& path,
                      const platform::ChildOptions& options = platform::ChildOptions())
    {
        wxArrayString argv;
        argv.Add(path);
        if (!program.Start(argv, options))
            return false;
        const wxString database = CatalogueFolder() + "/Reelkeep.db";
        return PumpUntil([&] {
                   return !program.IsRunning() ||
                       (wxFileExists(database) && MainWindow().title == "Reelkeep");
               }) &&
            program.IsRunning();
    }

    // The viewable window titled "Reelkeep"; an untitled one when there is none.
    static ScreenWindow MainWindow()
    {
        for (const ScreenWindow& window : ViewableWindows())
            if (window.title == "Reelkeep")
                return window;
        return ScreenWindow{0, wxString(), wxRect()};
    }
};

} // namespace

TEST_F(ProgramStartTest, StartsThroughALinkElsewhereInAMissingLanguageWithoutABox)
{
    TempFolder bin("bin");
    const wxString link = bin.File("reelkeep");
    ASSERT_EQ(symlink((ProgramDir() + "/Reelkeep").utf8_str().data(), link.utf8_str().data()), 0);
    wxString savedLanguage;
    const bool hadLanguage = wxGetEnv("LC_ALL", &savedLanguage);
    wxSetEnv("LC_ALL", "fr_FR.UTF-8"); // no such locale here

    platform::ChildProcess program;
    bool up = false;
    {
        ScopedWorkingFolder elsewhere(bin.Path());
        up = StartProgram(program, link);
    }
    if (hadLanguage)
        wxSetEnv("LC_ALL", savedLanguage);
    else
        wxUnsetEnv("LC_ALL");
    // Its close box ends it. The end comes after the program's idle time, where an error
    // it logged would come up as a box first (and hold the end until answered): every
    // other window seen until then is noted. (The main window, on its way out, may be
    // seen without its title.)
    const unsigned long mainId = up ? MainWindow().id : 0;
    const int asked = up ? AskWindowsToClose("Reelkeep") : 0;
    wxArrayString others;
    const bool ended =
        PumpUntil([&] {
            for (const ScreenWindow& window : ViewableWindows())
                if (window.id != mainId)
                    others.Add(window.title + " at " + ::testing::PrintToString(window.rect));
            return !program.IsRunning() || !others.empty();
        }) &&
        !program.IsRunning();
    if (!ended)
        program.Kill();
    program.Wait();

    ASSERT_TRUE(up);
    EXPECT_EQ(asked, 1);
    // The catalogue was made from the template beside the program, not looked for in
    // the working folder.
    DbAccessor catalogue(CatalogueFolder() + "/Reelkeep.db");
    WatchRecList watchFolders;
    EXPECT_EQ(catalogue.SelectFromWatch(watchFolders), 0);
    EXPECT_THAT(others, ::testing::IsEmpty()) << "beside the main window";
    EXPECT_TRUE(ended) << "the program stays after its window has closed";
    EXPECT_EQ(program.GetExitCode(), 0);
}

// The close box ends the whole process: no hidden window (the settings window) keeps it
// alive, and its end is clean.
TEST_F(ProgramStartTest, CloseBoxEndsTheProgramAndTheNextStartShowsTheWindowAsItWasLeft)
{
    const wxString folder = Documents() + "/holiday $HOME 2024";
    ASSERT_TRUE(wxMkdir(folder));
    {
        platform::ConfigStore store("Orvanta", "Reelkeep");
        StoreGeometry(store, kLeftAt);
        store.Write("SortMovieKey", 3L);
        store.Write("SashPosition", 250L);
        store.Write("SashPositionH", 300L);
        store.Write("ChkBold", 0L);
        store.Write("SerchKeywordCounts", 2L);
        store.Write("SearchKeyword#0", "b");
        store.Write("SearchKeyword#1", "$HOME");
        store.Write("SelectedTreeDir", folder);
    }
    ASSERT_TRUE(wxFileName::Mkdir(TempDir(), 0700, wxPATH_MKDIR_FULL));

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        wxFile(TempDir() + "CommandLog.txt", wxFile::write).Write("x");
        platform::ChildProcess program;
        platform::ChildOptions options;
        options.captureError = true;
        ASSERT_TRUE(StartProgram(program, ProgramDir() + "/Reelkeep", options));
        EXPECT_TRUE(PumpUntil([] { return MainWindow().rect == kLeftAt; }))
            << "the window is at " << ::testing::PrintToString(MainWindow().rect);

        ASSERT_EQ(AskWindowsToClose("Reelkeep"), 1);
        const bool ended = program.WaitFor(kEffectDeadlineMs);
        if (!ended)
            program.Kill();
        ASSERT_TRUE(ended) << "the program stays after its window has closed";
        EXPECT_EQ(program.GetExitCode(), 0);
        const std::string errors = program.Take(platform::ChildStream::Error);
        EXPECT_EQ(errors.find("Gtk-CRITICAL"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("Gtk-WARNING"), std::string::npos) << errors;

        platform::ConfigStore store("Orvanta", "Reelkeep");
        EXPECT_EQ(StoredGeometry(store), kLeftAt);
        EXPECT_EQ(store.ReadLong("SortMovieKey", -1), 3);
        EXPECT_EQ(store.ReadLong("SashPosition", -1), 250);
        EXPECT_EQ(store.ReadLong("SashPositionH", -1), 300);
        EXPECT_EQ(store.ReadLong("ChkBold", -1), 0);
        EXPECT_EQ(store.ReadLong("SerchKeywordCounts", -1), 2);
        store.SetExpandEnvVars(false);
        EXPECT_EQ(store.Read("SearchKeyword#0", wxString()), "b");
        EXPECT_EQ(store.Read("SearchKeyword#1", wxString()), "$HOME");
        EXPECT_EQ(store.Read("SelectedTreeDir", wxString()), folder);
        EXPECT_FALSE(wxFileExists(TempDir() + "CommandLog.txt"));
    }
}

// "&Initialize Setting" answered Yes in the real box ends the process at once: nothing is
// written back, the temp folder keeps its files, and only the settings store goes.
TEST_F(ProgramStartTest, InitializeSettingEndsAtOnceAndTheNextStartHasEveryDefault)
{
    {
        platform::ConfigStore store("Orvanta", "Reelkeep");
        StoreGeometry(store, kLeftAt);
        store.Write("SortMovieKey", 3L);
    }
    ASSERT_TRUE(wxFileName::Mkdir(TempDir(), 0700, wxPATH_MKDIR_FULL));
    wxFile(TempDir() + "CommandLog.txt", wxFile::write).Write("x");

    platform::ChildProcess program;
    ASSERT_TRUE(StartProgram(program, ProgramDir() + "/Reelkeep"));
    const ScreenWindow main = MainWindow();
    // The keyboard goes to the window at once (the display is synchronised); the keys
    // sent after come after it.
    FocusWindow(main);
    wxUIActionSimulator keys;
    const int popupsBefore = ViewablePopupCount();
    keys.Char('f', wxMOD_ALT);
    // The "&File" menu: it has the keyboard once it shows.
    const bool menuShown = PumpUntil([&] { return ViewablePopupCount() > popupsBefore; });
    if (menuShown)
        keys.Char('i');
    // The question, a box of its own over the main window.
    ScreenWindow box{0, wxString(), wxRect()};
    const bool asked = menuShown && PumpUntil([&] {
                           for (const ScreenWindow& window : ViewableWindows())
                               if (window.id != main.id)
                                   box = window;
                           return box.id != 0;
                       });
    if (asked) {
        FocusWindow(box);
        keys.Char(WXK_RETURN); // Yes, the box's default answer
    }
    const bool ended = asked && program.WaitFor(kEffectDeadlineMs);
    if (!ended)
        program.Kill();
    ASSERT_TRUE(menuShown) << "no menu after Alt+F";
    ASSERT_TRUE(asked) << "no box after \"&Initialize Setting\"";
    ASSERT_TRUE(ended) << "the program stays after Yes in the box titled \"" << box.title << "\"";
    EXPECT_EQ(program.GetExitCode(), 0);
    EXPECT_FALSE(wxFileExists(SettingsFile()));
    EXPECT_TRUE(wxFileExists(UpdateSettingsFile()));
    EXPECT_TRUE(wxFileExists(CatalogueFolder() + "/Reelkeep.db"));
    EXPECT_TRUE(wxFileExists(TempDir() + "CommandLog.txt"));

    // The next start: the window of a first start, 1000 x 600 in the middle of the screen
    // (also where the window manager would place it elsewhere), without a word from GTK.
    platform::ChildProcess next;
    platform::ChildOptions captured;
    captured.captureError = true;
    ASSERT_TRUE(StartProgram(next, ProgramDir() + "/Reelkeep", captured));
    const wxSize screen = wxGetDisplaySize();
    const wxRect middle((screen.x - 1000) / 2, (screen.y - 600) / 2, 1000, 600);
    EXPECT_TRUE(PumpUntil([&] { return MainWindow().rect == middle; }))
        << "the window is at " << ::testing::PrintToString(MainWindow().rect);
    ASSERT_EQ(AskWindowsToClose("Reelkeep"), 1);
    EXPECT_TRUE(next.WaitFor(kEffectDeadlineMs));
    const std::string errors = next.Take(platform::ChildStream::Error);
    EXPECT_EQ(errors.find("Gtk-"), std::string::npos) << errors;
    EXPECT_EQ(platform::ConfigStore("Orvanta", "Reelkeep").ReadLong("SortMovieKey", -1), 0);
}
