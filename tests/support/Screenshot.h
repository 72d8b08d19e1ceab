// Screenshots of real windows for a person to look at (window tests only).
#pragma once

#include "EventPump.h"
#include "SyncExecute.h"

#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

// Saves the area of the screen (screen coordinates) as REELKEEP_SCREENSHOT_DIR/<name>.png.
// True when the file was written.
inline bool SaveScreenArea(const wxRect& r, const wxString& name)
{
    const wxString path = wxString::FromUTF8(REELKEEP_SCREENSHOT_DIR) + "/" + name + ".png";
    wxArrayString argv;
    argv.Add("import");
    argv.Add("-window");
    argv.Add("root");
    argv.Add("-crop");
    argv.Add(wxString::Format("%dx%d+%d+%d", r.width, r.height, r.x, r.y));
    argv.Add("+repage");
    argv.Add(path);
    wxString out, err;
    return SyncExecute(argv, &out, &err) == 0;
}

// Saves the screen area of window (a top-level window or any control) as
// REELKEEP_SCREENSHOT_DIR/<name>.png, once it is on the screen and has painted: what its
// showing queued is handled, then it paints at once. True when the file was written;
// false also when the window never reached the screen.
inline bool SaveScreenshot(wxWindow* window, const wxString& name)
{
    window->Raise();
    if (!PumpUntil([window] { return window->IsShownOnScreen(); }))
        return false;
    PumpUntilSettled();
    window->Refresh();
    window->Update();
    PumpUntilSettled();
    wxRect r = window->GetScreenRect();
    if (wxTopLevelWindow* top = wxDynamicCast(window, wxTopLevelWindow)) {
        // Include the frame's decorations when a window manager draws them.
        r = top->GetRect();
    }
    return SaveScreenArea(r, name);
}
