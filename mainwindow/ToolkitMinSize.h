// The toolkit's own smallest size of a control. GTK draws a control that gets less than
// that with criticals and warnings on standard error ("extra_space >= 0", "for_size
// smaller than min-size", "Negative content width"), and wx's idea of a control's best
// size can lie below it (a spin button's, by its padding). Raising each control's
// minimum size to the toolkit's keeps the sizers from giving any control less.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

// The smallest size at which the toolkit lays the control out, and at least the size wx
// has asked of the toolkit for it (before any layout, the size it was made with); 0 x 0
// for a window that wx draws itself (panels, splitters, the generic controls).
wxSize ToolkitMinimumSize(wxWindow* window);

// Raises the minimum size of every child window below top (not of top itself) to at least
// the toolkit's smallest size. Called after the windows are made and before any layout
// has given them sizes of its own.
void RaiseMinSizesToToolkit(wxWindow* top);

// The width the toolkit would give the control to show all of it (a choice: its longest
// entry); at least the size wx has asked for it. 0 for a window that wx draws itself.
int ToolkitNaturalWidth(wxWindow* window);
