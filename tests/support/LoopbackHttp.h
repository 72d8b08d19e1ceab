// A small web server on the loopback interface that serves the files of one folder,
// for tests of the programs' downloads. Started with the object, stopped with it.
#pragma once

#include "ChildProcess.h"

#include <wx/string.h>

class LoopbackHttp {
public:
    // Serves folder at http://127.0.0.1:<a free port>/; waits until it answers.
    explicit LoopbackHttp(const wxString& folder);
    ~LoopbackHttp();
    LoopbackHttp(const LoopbackHttp&) = delete;
    LoopbackHttp& operator=(const LoopbackHttp&) = delete;

    bool IsRunning() const { return m_server.IsRunning(); }
    // "http://127.0.0.1:<port>/" followed by path.
    wxString Url(const wxString& path) const;

private:
    platform::ChildProcess m_server;
    int m_port = 0;
};
