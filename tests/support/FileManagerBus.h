// A private session bus with a stand-in desktop file manager that notes what it is asked.
#pragma once

#include "ChildProcess.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>
#include <vector>

// While it lives: a dbus-daemon of its own (no service files, so nothing real is ever
// started on it), DBUS_SESSION_BUS_ADDRESS pointing at it, and, unless asked for a bus
// without one, a service owning org.freedesktop.FileManager1 that answers ShowFolders,
// ShowItems and ShowItemProperties and records each call. The service runs on a thread
// of its own, so it answers calls that the GUI thread makes synchronously.
class FileManagerBus {
public:
    struct Call {
        wxString method; // "ShowItems" ...
        wxArrayString uris;
        wxString startupId;
    };

    enum Service { WITH_FILE_MANAGER, WITHOUT_FILE_MANAGER };
    explicit FileManagerBus(Service service = WITH_FILE_MANAGER);
    ~FileManagerBus();
    FileManagerBus(const FileManagerBus&) = delete;
    FileManagerBus& operator=(const FileManagerBus&) = delete;

    // The bus runs and, when there is one, the service owns its name.
    bool Ready() const;
    const wxString& Address() const { return m_address; }
    std::vector<Call> Calls() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
    wxString m_address;
    wxString m_previousAddress;
    bool m_hadAddress = false;
    bool m_withService = true;
    platform::ChildProcess m_daemon;
};
