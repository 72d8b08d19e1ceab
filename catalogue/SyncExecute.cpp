// Running a program from an argument vector with its output captured.
#include "Util.h"

#include "ChildProcess.h"
#include "ProgramPath.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace {

// Appends each line of bytes to text followed by "\n"; "\r\n" and a lone "\r" end a
// line as "\n" does, and a last line without a line end still gets one.
void AppendLines(const std::string& bytes, wxString* text)
{
    if (!text)
        return;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            *text += BytesToText(line) + "\n";
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        *text += BytesToText(line) + "\n";
}

// Reads what the pipe has; false once it is at end of file or broken.
bool Drain(int fd, std::string* into)
{
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            into->append(buf, static_cast<size_t>(n));
            continue;
        }
        if (n == 0)
            return false;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

// Lets the windows and timers of the program work while a child runs.
void DispatchPendingEvents()
{
    if (wxTheApp && wxEventLoopBase::GetActive())
        wxTheApp->Yield(true);
}

} // namespace

long SyncExecute(const wxArrayString& argv, wxString* out, wxString* err, bool wait)
{
    if (out)
        out->clear();
    if (err)
        err->clear();
    if (argv.empty())
        return wait ? -1 : 0;

    wxArrayString resolved = argv;
    resolved[0] = platform::ResolveProgram(argv[0]);

    if (!wait) {
        pid_t pid = platform::SpawnDetached(resolved);
        return pid > 0 ? pid : 0;
    }

    platform::SpawnOptions options;
    options.captureOutput = true;
    options.captureError = true;
    platform::SpawnedChild child = platform::Spawn(resolved, options);
    if (child.pid <= 0)
        return -1;

    std::string outBytes, errBytes;
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        pollfd fds[2];
        int n = 0;
        if (outOpen)
            fds[n++] = {child.outFd, POLLIN, 0};
        if (errOpen)
            fds[n++] = {child.errFd, POLLIN, 0};
        int ready = ::poll(fds, static_cast<nfds_t>(n), 20);
        if (ready < 0 && errno != EINTR)
            break;
        if (outOpen && !Drain(child.outFd, &outBytes))
            outOpen = false;
        if (errOpen && !Drain(child.errFd, &errBytes))
            errOpen = false;
        DispatchPendingEvents();
    }
    ::close(child.outFd);
    ::close(child.errFd);
    const int code = platform::WaitForChild(child.pid);

    AppendLines(outBytes, out);
    AppendLines(errBytes, err);
    return code;
}
