// The few things the automatic update and the update dialog do to the world outside
// the program: ending the process, opening a web address, and finding the program's
// own path. A window test replaces them so that it can watch them happen.
#pragma once

#include <wx/string.h>

#include <functional>

struct UpdateHooks {
    // Ends the process at once with the exit code: no destructor runs, nothing is saved.
    std::function<void(int code)> exitProcess;
    // Opens an address in the default web browser.
    std::function<bool(const wxString& address)> openBrowser;
    // The path the program was started with (its folder holds the updater).
    std::function<wxString()> programPath;
};

// The hooks in use; every member is set (the real behaviour unless a test replaced it).
UpdateHooks& CurrentUpdateHooks();

// The real behaviour of every hook.
UpdateHooks DefaultUpdateHooks();

// Replaces the hooks for the life of the object, then puts the earlier ones back.
class ScopedUpdateHooks {
public:
    explicit ScopedUpdateHooks(UpdateHooks hooks);
    ~ScopedUpdateHooks();
    ScopedUpdateHooks(const ScopedUpdateHooks&) = delete;
    ScopedUpdateHooks& operator=(const ScopedUpdateHooks&) = delete;

private:
    UpdateHooks m_previous;
};
