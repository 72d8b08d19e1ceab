// The main-window fixture.
#include "MainWindowFixture.h"

#include "ConfigStore.h"
#include "DesktopProfile.h"
#include "EventPump.h"
#include "ProgramValues.h"
#include "TestPaths.h"
#include "frmmain.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

namespace {

// Counts the profiles made in this process. Each SetUp takes the next number, so two tests in one
// run never share a home folder.
int g_profileCount = 0;

// The folder all profiles of this test program live in: below the program's own home.
wxString ProfilesFolder()
{
    // This runs in SetUp before HOME is replaced, so the fallback is the home the test program was
    // started with. An unset or empty REELKEEP_TEST_HOME falls back to it.
    wxString base;
    if (!wxGetEnv("REELKEEP_TEST_HOME", &base) || base.empty())
        wxGetEnv("HOME", &base);
    return base + "/profiles";
}

} // namespace

void MainWindowTest::SetUp()
{
    // The caller's HOME and XDG_CONFIG_HOME are kept here before being replaced, and TearDown puts
    // them back.
    wxGetEnv("HOME", &m_savedHome);
    wxGetEnv("XDG_CONFIG_HOME", &m_savedConfigHome);
    // The number and the process id keep profiles apart within a run and between runs that share
    // the folder. For example, the third test in process 4242 gets "<profiles>/3-4242".
    m_home = wxString::Format("%s/%d-%ld", ProfilesFolder(), ++g_profileCount, wxGetProcessId());
    ASSERT_TRUE(MakeDesktopProfile(m_home)) << m_home;
    wxSetEnv("HOME", m_home);
    wxSetEnv("XDG_CONFIG_HOME", m_home + "/.config");

    m_programFolder = std::make_unique<ScopedWorkingFolder>(ProgramDir());
    ASSERT_TRUE(m_programFolder->Entered()) << ProgramDir();
    m_messages = std::make_unique<ScopedMessageBoxHook>(
        [this](const wxString& message, const wxString& caption, long style, wxWindow*) {
            // Every box is recorded before it is answered, so shown holds it even when answer
            // decides. Without answer, a Yes/No question gets wxNO and any other box gets wxOK.
            const ShownMessage box{message, caption, style};
            shown.push_back(box);
            if (answer)
                return answer(box);
            return (style & wxYES_NO) ? wxNO : wxOK;
        });
    // The previous chooser hooks are kept so that TearDown can restore them.
    m_savedFileChooser = SetFileChooserHook([this](const ChooserRequest&) { return chosenFile; });
    m_savedFolderChooser =
        SetDirectoryChooserHook([this](const ChooserRequest&) { return chosenFolder; });
}

void MainWindowTest::TearDown()
{
    // The window closes before the hooks are removed, so the boxes and choosers of its shut-down
    // are still answered by this fixture.
    if (m_window)
        CloseWindow();
    // The application configuration is made by the first window of a profile.
    delete Config;
    Config = nullptr;
    // The hooks and the environment are undone in the reverse order of SetUp.
    SetFileChooserHook(m_savedFileChooser);
    SetDirectoryChooserHook(m_savedFolderChooser);
    m_messages.reset();
    m_programFolder.reset();
    wxSetEnv("HOME", m_savedHome);
    wxSetEnv("XDG_CONFIG_HOME", m_savedConfigHome);
}

wxString MainWindowTest::SettingsFile() const
{
    return platform::ConfigStore::UserFilePath("Orvanta", "Reelkeep");
}

wxString MainWindowTest::UpdateSettingsFile() const
{
    return platform::ConfigStore::UserFilePath("Orvanta", "reelkeep10");
}

frmMain* MainWindowTest::StartWindow(const WindowMaker& make)
{
    EXPECT_FALSE(m_window) << "a main window is open already";
    // The working folder is set again here, since a test may have left another one, and
    // RestartWindow also comes through here.
    wxSetWorkingDirectory(ProgramDir());
    const long style = wxDEFAULT_FRAME_STYLE & ~wxCLIP_CHILDREN;
    frmMain* window = make
        ? make(nullptr, ID_FRMMAIN, _("Clipfolio"), wxDefaultPosition, wxSize(1000, 600), style)
        : new frmMain(nullptr, ID_FRMMAIN, _("Clipfolio"), wxDefaultPosition, wxSize(1000, 600),
                      style);
    // The timer is stopped right after construction and before Show, so its first tick, half a
    // second after the start, cannot have run yet.
    if (!runNewFileTimer && g_update_timer)
        g_update_timer->Stop();
    window->Show(true);
    // m_window is set before the waits, so TearDown still closes the window when these
    // expectations fail.
    m_window = window;
    EXPECT_TRUE(PumpUntil([window] { return window->IsShownOnScreen(); }))
        << "the main window did not reach the screen";
    EXPECT_TRUE(PumpUntilSettled()) << "the main window's start-up events never ended";
    return window;
}

bool MainWindowTest::WaitForFirstNewFileTick()
{
    // The tick counts as finished once the timer's interval has become 180000 ms, its three-minute
    // wait for the next tick.
    return PumpUntil([] { return g_update_timer && g_update_timer->GetInterval() == 180000; });
}

void MainWindowTest::CloseWindow()
{
    if (!m_window)
        return;
    m_window->Close(true);
    // m_window is a weak reference that becomes null when the window is destroyed. The title in
    // the message is read only on failure, while the window still exists.
    EXPECT_TRUE(PumpUntil([this] { return !m_window; }))
        << "the main window stays, titled \"" << m_window->GetTitle() << "\"";
}

frmMain* MainWindowTest::RestartWindow(const WindowMaker& make)
{
    CloseWindow();
    // As in TearDown, the configuration object is deleted so that the new window builds its own
    // from the settings that the close wrote.
    delete Config;
    Config = nullptr;
    return StartWindow(make);
}

// gtest uses these overloads to print values in failed assertions.
void PrintTo(const ShownMessage& box, std::ostream* out)
{
    *out << "[" << box.caption.utf8_str().data() << "] \"" << box.message.utf8_str().data() << "\"";
}

void PrintTo(const wxPoint& point, std::ostream* out) { *out << point.x << ',' << point.y; }

void PrintTo(const wxSize& size, std::ostream* out) { *out << size.x << 'x' << size.y; }
