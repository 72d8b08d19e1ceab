// The main window on a real display, as the program starts it, in a user profile of its
// own: a test fixture for the main window's tests.
//
//   class AlbumTest : public MainWindowTest {};
//   TEST_F(AlbumTest, Something)
//   {
//       frmMain* window = StartWindow();   // the real start-up, in the program folder
//       ChooseMenuItem(window, ID_MENUITEM_SHOW_HTML);
//       ...
//       RestartWindow();                   // a normal close, then a new start
//   }
//
// Each test gets a fresh profile: a new home folder with XDG documents and videos
// folders (named in ~/.config/user-dirs.dirs), an empty settings folder and no private
// folder. The window is built in the program folder as the working folder, as the
// program does; message boxes and choosers go to the hooks below and never wait for a
// person. The window is closed the normal way at the end of the test (its shut-down
// writes the settings and empties the temp folder) unless the test closed it itself.
#pragma once

#include "Choosers.h"
#include "MessageBox.h"
#include "TextPrinter.h"
#include "WorkingFolder.h"

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

class frmMain;

// One message box that the window showed.
struct ShownMessage {
    wxString message;
    wxString caption;
    long style;
};
// "[caption] "message"", so that an assertion on shown says what the boxes were.
void PrintTo(const ShownMessage& box, std::ostream* out);
// A point "x,y" and a size "widthxheight" in test messages (else their bytes).
void PrintTo(const wxPoint& point, std::ostream* out);
void PrintTo(const wxSize& size, std::ostream* out);

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The folders of the profile (no trailing separator).
    wxString Home() const { return m_home; }
    wxString Documents() const { return m_home + "/Documents"; }
    wxString Videos() const { return m_home + "/Videos"; }
    // The catalogue folder of a first start: Documents() + "/Reelkeep".
    wxString CatalogueFolder() const { return Documents() + "/Reelkeep"; }
    // The settings file of the "Reelkeep" store and of the "reelkeep10" store.
    wxString SettingsFile() const;
    wxString UpdateSettingsFile() const;

    // Makes the window object; a test may give a class derived from frmMain.
    using WindowMaker =
        std::function<frmMain*(wxWindow* parent, wxWindowID id, const wxString& caption,
                               const wxPoint& pos, const wxSize& size, long style)>;
    // Builds the main window as the program does (id, caption, 1000 x 600, style) and
    // lets it reach the screen. The window is shown, the working folder is the program
    // folder. The new-file timer (g_update_timer) runs as in the program, its first
    // tick half a second after the start; with runNewFileTimer false it is stopped, so
    // that the tick (which offers the videos folder when there are no watch folders)
    // never comes in the middle of a test that is about something else.
    frmMain* StartWindow(const WindowMaker& make = WindowMaker());
    // Waits until the new-file timer's first tick has run to its end (its offer of the
    // videos folder and that folder's album included): the timer then waits three
    // minutes for the next. A test that looks for what the tick did not do looks after
    // this. False when the tick did not come.
    bool WaitForFirstNewFileTick();
    // Closes the window the normal way (its close box) and waits until it is destroyed.
    void CloseWindow();
    // CloseWindow, then StartWindow in the same profile.
    frmMain* RestartWindow(const WindowMaker& make = WindowMaker());
    frmMain* Window() const { return m_window.get(); }

    // How message boxes are answered: by default wxNO for a question with Yes and No,
    // wxOK for any other box. Every box is recorded in shown.
    std::function<int(const ShownMessage&)> answer;
    std::vector<ShownMessage> shown;
    bool runNewFileTimer = true;
    // What the file and folder choosers answer; empty (cancelled) by default.
    wxString chosenFile;
    wxString chosenFolder;

private:
    wxString m_home;
    wxString m_savedHome;
    wxString m_savedConfigHome;
    std::unique_ptr<ScopedWorkingFolder> m_programFolder;
    std::unique_ptr<ScopedMessageBoxHook> m_messages;
    ChooserHook m_savedFileChooser;
    ChooserHook m_savedFolderChooser;
    wxWeakRef<frmMain> m_window;
};
