// The real behaviour behind the update hooks.
#include "UpdateHooks.h"

#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <unistd.h>

UpdateHooks DefaultUpdateHooks()
{
    UpdateHooks hooks;
    // _exit skips atexit handlers and static destructors, so nothing is flushed or saved.
    hooks.exitProcess = [](int code) { ::_exit(code); };
    hooks.openBrowser = [](const wxString& address) { return wxLaunchDefaultBrowser(address); };
    hooks.programPath = [] { return wxStandardPaths::Get().GetExecutablePath(); };
    return hooks;
}

UpdateHooks& CurrentUpdateHooks()
{
    // A function-local static built from the defaults on first use, so every member is set before
    // any caller reads it.
    static UpdateHooks hooks = DefaultUpdateHooks();
    return hooks;
}

// m_previous copies the hooks in use before they are replaced; the empty members of hooks are
// filled from the defaults, so CurrentUpdateHooks keeps every member set.
ScopedUpdateHooks::ScopedUpdateHooks(UpdateHooks hooks) : m_previous(CurrentUpdateHooks())
{
    UpdateHooks defaults = DefaultUpdateHooks();
    if (!hooks.exitProcess)
        hooks.exitProcess = defaults.exitProcess;
    if (!hooks.openBrowser)
        hooks.openBrowser = defaults.openBrowser;
    if (!hooks.programPath)
        hooks.programPath = defaults.programPath;
    CurrentUpdateHooks() = std::move(hooks);
}

ScopedUpdateHooks::~ScopedUpdateHooks() { CurrentUpdateHooks() = std::move(m_previous); }
