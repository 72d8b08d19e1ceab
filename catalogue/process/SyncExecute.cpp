// Running a program from an argument vector with its output captured.
#include "SyncExecute.h"

#include "ChildProcess.h"
#include "ProgramPath.h"
#include "StringUtil.h"

#include <wx/evtloop.h>
#include <wx/stopwatch.h>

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

// Lets the windows and timers of the program work while a child runs: the loop that
// runs now dispatches what is pending, unless it is dispatching already.
void DispatchPendingEvents()
{
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->Yield(true);
}

} // namespace

long SyncExecute(const wxArrayString& argv, wxString* out, wxString* err, bool wait,
                 long timeLimitMs)
{
    if (!wait) {
        if (out)
            out->clear();
        if (err)
            err->clear();
        if (argv.empty())
            return 0;
        wxArrayString resolved = argv;
        resolved[0] = platform::ResolveProgram(argv[0]);
        const pid_t pid = platform::SpawnDetached(resolved);
        return pid > 0 ? pid : 0;
    }
    return SyncExecute(argv, out, err, timeLimitMs, SyncWait());
}

long SyncExecute(const wxArrayString& argv, wxString* out, wxString* err, long timeLimitMs,
                 const SyncWait& how)
{
    if (out)
        out->clear();
    if (err)
        err->clear();
    if (argv.empty())
        return -1;

    wxArrayString resolved = argv;
    resolved[0] = platform::ResolveProgram(argv[0]);

    platform::ChildOptions options;
    options.captureOutput = true;
    options.captureError = true;
    platform::ChildProcess child;
    if (!child.Start(resolved, options))
        return -1;

    const wxStopWatch clock;
    bool timedOut = false;
    bool cancelled = false;
    // Off the event loop nothing else needs this thread: it wakes only to look at the
    // cancel flag and the clock, and the end wakes it at once.
    const int slice = how.dispatchEvents ? 20 : 10;
    while (!child.WaitFor(slice)) {
        if (how.dispatchEvents)
            DispatchPendingEvents();
        if (how.cancel && !cancelled && how.cancel->load())
            cancelled = child.Kill();
        if (timeLimitMs > 0 && !timedOut && !cancelled && clock.Time() >= timeLimitMs)
            timedOut = child.Kill();
    }
    AppendLines(child.Take(platform::ChildStream::Output), out);
    AppendLines(child.Take(platform::ChildStream::Error), err);
    if (cancelled)
        return kSyncExecuteCancelled;
    return timedOut ? kSyncExecuteTimedOut : child.GetExitCode();
}

wxString QuoteCommandLine(const wxArrayString& argv)
{
    wxString line;
    for (const wxString& arg : argv) {
        if (!line.empty())
            line += ' ';
        bool plain = !arg.empty();
        for (wxUniChar c : arg)
            if (c == ' ' || c == '\t' || c == '"' || c == '\'' || c == '\\')
                plain = false;
        if (plain) {
            line += arg;
        } else {
            wxString escaped = arg;
            escaped.Replace("\\", "\\\\");
            escaped.Replace("\"", "\\\"");
            line += "\"" + escaped + "\"";
        }
    }
    return line;
}
