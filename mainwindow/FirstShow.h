// The main window's first show on a desktop whose window manager frames it.
#pragma once

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// Before the first Show: gives the window's toolkit widget its size as its first
// allocation. wx shows a new window only once the window manager has said how large its
// frame is, and meanwhile leaves the widget a 2 x 1 allocation, which GTK lays the menu bar
// out in at the show ("extra_space >= 0" on standard error).
void PrepareFirstShow(wxTopLevelWindow* window);

// After the first Show: once the window is on the screen, moves it to where it was meant
// to be (the window manager may have placed it elsewhere, at 0,0, when it framed it).
void KeepPlaceOnceShown(wxTopLevelWindow* window, const wxPoint& place);
