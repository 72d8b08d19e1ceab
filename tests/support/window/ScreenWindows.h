// The top-level windows on the X display as the window system sees them, for tests of
// the program as a process of its own: which windows it shows, where, and closing one
// as its close box does.
#pragma once

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <ostream>
#include <vector>

struct ScreenWindow {
    unsigned long id; // the X window (the program's own, also under a window manager)
    wxString title;
    wxRect rect; // position on the screen and size, with the window manager's frame
    wxRect client = wxRect(); // the program's own window on the screen, without that frame
};

// A rectangle in test messages: "x,y widthxheight".
inline void PrintTo(const wxRect& rect, std::ostream* out)
{
    *out << rect.x << ',' << rect.y << ' ' << rect.width << 'x' << rect.height;
}

// The top-level windows that are mapped and viewable, in stacking order. Under a window
// manager each is the program's window inside the manager's frame: its rect is the
// frame's (what the program calls its position and size), its client the window itself.
// Without one both are the same.
std::vector<ScreenWindow> ViewableWindows();

// The titles of ViewableWindows().
wxArrayString ViewableWindowTitles();

// Raises a top-level window and gives it the keyboard, as a click on it would.
void FocusWindow(const ScreenWindow& window);

// Asks every viewable top-level window titled title to close, with the request that a
// close box sends (WM_DELETE_WINDOW). Returns how many were asked.
int AskWindowsToClose(const wxString& title);

// The windows that no window manager handles and that show on the screen now: open menus,
// tooltips, drop-down lists (mapped override-redirect windows that can be seen, in
// stacking order; GTK's invisible helper windows are left out).
std::vector<ScreenWindow> ViewablePopups();

// What the screen shows, for a failure message: each viewable top-level window with its
// title, place and size, then each popup.
wxString DescribeScreen();

// The X window that owns the clipboard now; 0 when no program holds it.
unsigned long ClipboardOwner();

// Waits until the X server has handled all that this process's windows sent it (a
// clipboard answer, for example), so that what another client sends afterwards comes
// after it.
void SyncWithServer();
