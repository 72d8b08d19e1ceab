// The loopback web server of the download tests: python3's http.server, quiet.
#include "LoopbackHttp.h"

#include "EventPump.h"

#include <wx/filefn.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// With -c, python puts "-c" in argv[0], so the port is argv[1] and the folder argv[2]; the empty
// log_message silences the line per request.
const char* const ServerScript =
    "import functools, http.server, sys\n"
    "class Quiet(http.server.SimpleHTTPRequestHandler):\n"
    "    def log_message(self, *args):\n"
    "        pass\n"
    "handler = functools.partial(Quiet, directory=sys.argv[2])\n"
    "http.server.ThreadingHTTPServer(('127.0.0.1', int(sys.argv[1])), handler).serve_forever()\n";

// Port and address are both converted to network byte order.
sockaddr_in Loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port that nobody listens on right now.
int FreePort()
{
    // Binding port 0 makes the kernel choose a free port, which getsockname reads back; the socket
    // is closed before python binds, so the port is only known free at that moment; 0 when bind or
    // getsockname fails.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// A successful TCP connect means something listens on the port, which the constructor polls for.
bool Answers(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(port);
    const bool connected =
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

} // namespace

LoopbackHttp::LoopbackHttp(const wxString& folder)
{
    m_port = FreePort();
    // With no port, no server is started and IsRunning() is false.
    if (m_port <= 0)
        return;
    wxArrayString argv;
    // The system's python3 does not depend on the test's home folder.
    argv.Add(wxFileExists("/usr/bin/python3") ? "/usr/bin/python3" : "python3");
    argv.Add("-c");
    argv.Add(ServerScript);
    argv.Add(wxString::Format("%d", m_port));
    argv.Add(folder);
    if (!m_server.Start(argv))
        return;
    // python3 takes its time to start on a busy machine.
    const wxStopWatch clock;
    // Polls every 25 ms until the port answers or the deadline passes, and stops early when python
    // exits, for example after failing to bind.
    while (!Answers(m_port) && clock.Time() < kEffectDeadlineMs) {
        if (!m_server.IsRunning())
            return;
        wxMilliSleep(25);
    }
}

LoopbackHttp::~LoopbackHttp()
{
    // Kill then Wait, so the child is reaped before the object goes.
    m_server.Kill();
    m_server.Wait();
}

wxString LoopbackHttp::Url(const wxString& path) const
{
    return wxString::Format("http://127.0.0.1:%d/", m_port) + path;
}
