// Driving another program's windows through the X server, as a person at the screen
// does: waiting for its windows, pressing keys and clicking with the pointer (XTest events
// through xdotool), and looking at the screen (grabs of the root window).
#pragma once

#include "ScreenWindows.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <vector>

// Whether the tools that drive the screen (xdotool, import) are there.
bool CanDriveScreen();

// Waits (dispatching events) until a window titled title is on the screen; true and the
// window in *found when it came within timeoutMs.
bool WaitForWindowTitled(const wxString& title, int timeoutMs, ScreenWindow* found);

// The pointer moves to the point and, for a click, presses and releases its first button
// (twice for a double click, three times to select a line of text).
void MovePointer(const wxPoint& at);
void ClickAt(const wxPoint& at, int times = 1);
// Key presses in xdotool's names ("Return", "Tab", "ctrl+a"), one after the other.
void PressKeys(const std::vector<wxString>& keys);
// Types text key by key, as a keyboard does (any letters, not only ASCII).
void TypeText(const wxString& text);

// The whole screen as it shows now; an empty image when it cannot be read.
wxImage GrabScreen();

// Where picture shows pixel for pixel (each colour within tolerance) inside area of
// screen: its top-left corner, or (-1, -1) when it shows nowhere.
wxPoint FindPicture(const wxImage& screen, const wxImage& picture, const wxRect& area,
                    int tolerance = 6);
// The bounding box of the horizontal runs of at least minRun pixels of colour inside
// area (a selection band, for example); an empty rectangle when there is none.
wxRect FindColourBand(const wxImage& screen, const wxColour& colour, const wxRect& area,
                      int minRun);

// The text on the clipboard (what Ctrl+C in another program copied); empty when none.
wxString ClipboardText();
