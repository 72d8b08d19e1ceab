// Driving another program's windows through the X server, as a person at the screen
// does: waiting for its windows, pressing keys and clicking with the pointer (XTest events
// through xdotool), pasting and copying through the clipboard, and looking at the screen
// (grabs of the root window). Every wait is for what shows on the screen or on the
// clipboard, with the deadline of EventPump.h.
#pragma once

#include "EventPump.h"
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
// Waits until a popup (an open menu, say) covers the point; true and the popup in *found
// when it came within timeoutMs.
bool WaitForPopupAt(const wxPoint& at, ScreenWindow* found, int timeoutMs = kEffectDeadlineMs);
// Waits until no popup shows over area (a tooltip, say) and two grabs of the screen in a
// row show area alike (nothing there was still being drawn).
bool WaitForScreenAtRest(const wxRect& area, int timeoutMs = kEffectDeadlineMs);

// The pointer moves to the point and, for a click, presses and releases its first button
// (twice for a double click, three times to select a line of text; a loaded machine can
// space the clicks too far apart for that, where a click and Ctrl+A select reliably).
void MovePointer(const wxPoint& at);
void ClickAt(const wxPoint& at, int times = 1);
// Key presses in xdotool's names ("Return", "Tab", "ctrl+a"), one after the other.
void PressKeys(const std::vector<wxString>& keys);
// Types text key by key, as a keyboard does. Letters outside the keyboard map (é, «)
// need the map changed for them, and a loaded machine can lose them: PasteText puts in
// any text.
void TypeText(const wxString& text);

// Puts text where another program's keyboard focus is, as a paste does, whatever the
// keyboard map: this process offers the text on the clipboard (answering for it while its
// event loop runs), presses Ctrl+V and waits until that program has fetched the text.
// The program takes the text in before any key or click sent afterwards. False when it
// was not fetched within timeoutMs.
bool PasteText(const wxString& text, int timeoutMs = kEffectDeadlineMs);
// Presses the keys that copy in another program (say {"ctrl+a", "ctrl+c"}) and waits
// until that program holds the clipboard; true and the text it copied in *copied when the
// copy came within timeoutMs.
bool CopyWithKeys(const std::vector<wxString>& keys, wxString* copied,
                  int timeoutMs = kEffectDeadlineMs);

// The whole screen as it shows now; an empty image when it cannot be read.
wxImage GrabScreen();

// Where picture shows pixel for pixel (each colour within tolerance) inside area of
// screen: its top-left corner, or (-1, -1) when it shows nowhere. A picture with an alpha
// channel is compared where it is opaque.
wxPoint FindPicture(const wxImage& screen, const wxImage& picture, const wxRect& area,
                    int tolerance = 6);
// The bounding box of the horizontal runs of at least minRun pixels of colour inside
// area (a selection band, for example); an empty rectangle when there is none.
wxRect FindColourBand(const wxImage& screen, const wxColour& colour, const wxRect& area,
                      int minRun);

// The text on the clipboard (what Ctrl+C in another program copied); empty when none.
wxString ClipboardText();
