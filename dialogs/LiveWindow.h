// Whether a window is still there after a call that lets the framework dispatch events.
#pragma once

#include <wx/app.h>
#include <wx/weakref.h>

// Taken before a call that dispatches events (a yield, a modal box, a wait that lets
// events run) and asked after it. A window may be destroyed in such a call: a closed
// window goes at idle time, which every yield includes, and the main window's shut-down
// destroys its child windows at once. Once Alive() is false the caller must not touch
// the window any more.
template <class Window> class LiveWindow {
public:
    explicit LiveWindow(Window* window) : m_window(window) {}

    bool Alive() const { return m_window.get() != nullptr; }

    // Lets the framework handle pending events; then Alive().
    bool YieldAlive() const
    {
        wxYieldIfNeeded();
        return Alive();
    }

private:
    wxWeakRef<Window> m_window;
};
