// The main window's geometry rules, kept apart from the window so they read as rules.
#pragma once

#include <wx/gdicmn.h>

#include <algorithm>

// The lower panel keeps its height when the frame is resized: the sash of the
// upper/lower splitter stands at the frame's outer height minus the kept height.
constexpr int SashPositionFromBottom(int outerHeight, int fromBottom)
{
    return outerHeight - fromBottom;
}
// The kept height for a sash that the user has moved.
constexpr int SashDistanceFromBottom(int outerHeight, int sashPosition)
{
    return outerHeight - sashPosition;
}

static_assert(SashPositionFromBottom(700, 278) == 422, "the lower panel keeps 278 pixels");
static_assert(SashPositionFromBottom(800, SashDistanceFromBottom(600, 300)) == 500,
              "a moved sash keeps its distance from the bottom");

// The smallest size of a splitter that keeps both panes at their smallest size wherever
// the sash is asked to go: one pane over the other, the sash between them...
inline wxSize StackedPanesMinSize(const wxSize& top, const wxSize& bottom, int sashSize)
{
    return wxSize(std::max(top.GetWidth(), bottom.GetWidth()),
                  top.GetHeight() + sashSize + bottom.GetHeight());
}
// ...or side by side.
inline wxSize SideBySidePanesMinSize(const wxSize& left, const wxSize& right, int sashSize)
{
    return wxSize(left.GetWidth() + sashSize + right.GetWidth(),
                  std::max(left.GetHeight(), right.GetHeight()));
}

// A context menu asked for from the keyboard (at -1, -1) opens in the middle of the
// frame's outer size; one from the mouse where the mouse is.
inline bool IsKeyboardMenuRequest(const wxPoint& screenPosition)
{
    return screenPosition.x == -1 && screenPosition.y == -1;
}
inline wxPoint KeyboardMenuPoint(const wxSize& outerSize)
{
    return wxPoint(outerSize.GetWidth() / 2, outerSize.GetHeight() / 2);
}
