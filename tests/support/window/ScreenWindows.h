// The top-level windows on the X display as the window system sees them, for tests of
// the program as a process of its own: which windows it shows, where, and closing one
// as its close box does.
#pragma once

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

struct ScreenWindow {
    unsigned long id; // the X window
    wxString title;
    wxRect rect; // position on the screen and size
};

// The top-level windows that are mapped and viewable, in stacking order.
std::vector<ScreenWindow> ViewableWindows();

// The titles of ViewableWindows().
wxArrayString ViewableWindowTitles();

// Asks every viewable top-level window titled title to close, with the request that a
// close box sends (WM_DELETE_WINDOW). Returns how many were asked.
int AskWindowsToClose(const wxString& title);
