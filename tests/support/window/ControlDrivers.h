// Driving a window's controls as a user would: each helper finds the control by its id
// below the given window and sends the event the control itself would send.
#pragma once

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/window.h>

class wxSimpleHtmlListBox;
class wxTopLevelWindow;
class wxUIActionSimulator;

// The child (at any depth) with the id, as T; null when there is none or it is no T.
template <class T> T* FindChild(wxWindow* parent, int id)
{
    return wxDynamicCast(parent->FindWindow(id), T);
}

// Puts text into a text box or the text of a combo box (as typing does, with its
// text event).
void SetText(wxWindow* parent, int id, const wxString& text);
// Ticks or clears a check box and sends its click event, as a click that changes it.
void SetTicked(wxWindow* parent, int id, bool ticked);
// Clicks a button: its click event, sent to the button.
void ClickButton(wxWindow* parent, int id);
// Chooses entry index of a choice and sends its selection event.
void ChooseEntry(wxWindow* parent, int id, int index);
// Sends a menu command with the id to a frame, as choosing the menu item does.
void ChooseMenuItem(wxWindow* frame, int id);
// Selects row of a list box as a click on it does: the selection, then the list's event.
void SelectListRow(wxSimpleHtmlListBox* list, int row);

// Input through the display (wxUIActionSimulator) reaches a window only once the window
// is ready for it. These wait for that, for as long as a loaded machine may take, and
// return false when it never came.

// Gives a control the keyboard focus and waits until it has it (its focus event
// handled), so that keys sent through the display go to it.
bool GiveFocus(wxWindow* control);
// Moves the pointer through the display and waits until the display has it at the point
// (screen coordinates) and the windows have handled the motion.
bool MovePointerTo(wxUIActionSimulator& simulator, const wxPoint& screenPoint);
// Moves and sizes a top-level window and waits until the window system has it there and
// the window has taken its new place in (its size event and layout handled): its own
// position and size, which it stores at its close, are then the screen's.
bool PlaceWindow(wxTopLevelWindow* window, const wxRect& rect);
