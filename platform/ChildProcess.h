// Child programs: started from an argument vector (never through a shell), their output
// drained without blocking, their end waited for, and killed only while they are ours.
//
// Every child program of both programs starts here. A background thread watches each
// child: it reads the child's captured output into buffers as it comes (so a child that
// writes megabytes never stalls on a full pipe, whoever reads or does not read it), notes
// its end, and collects it. Until the child is collected its process id cannot name
// another program, so a kill of a child that has not been seen to end reaches that child,
// and a kill after its end reaches nothing.
#pragma once

#include <sys/types.h>
#include <wx/arrstr.h>

#include <functional>
#include <memory>
#include <string>

namespace platform {

struct ChildOptions {
    bool captureOutput = false; // standard output into a buffer, else ours
    bool captureError = false; // standard error into a buffer, else ours
    bool discardOutput = false; // what is not captured goes to /dev/null, not to ours
    wxString inputFile; // the file read as standard input; empty: /dev/null
    // The child leads a process group of its own; Kill() then ends the group with it,
    // so the programs it starts go too.
    bool newProcessGroup = false;
};

enum class ChildStream { Output, Error };

class ChildProcess {
public:
    ChildProcess();
    // A child still running goes on running; its end is still collected.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] (a path, or a bare name looked up on PATH) with argv as its
    // arguments. Standard input is at end of file (/dev/null) unless an input file is
    // given; signal handling is the default. False, with nothing started, when the program cannot
    // be started. onEnd, when given, is called once on the watching thread after the child has
    // ended and its output is drained: it must be quick, must not call this object, and must be
    // safe on another thread (queue an event). It is never called once this object is
    // gone. One object starts one child.
    bool Start(const wxArrayString& argv, const ChildOptions& options = ChildOptions(),
               std::function<void()> onEnd = nullptr);

    // The child's process id; -1 before a start and after a failed one.
    pid_t GetPid() const;
    // Started and not yet ended.
    bool IsRunning() const;
    // Waits at most timeoutMs (forever when negative) for the end; true once it ended.
    bool WaitFor(int timeoutMs);
    // Waits for the end and returns the exit code; -1 when nothing was started.
    int Wait();
    // The exit code (the low 8 bits, as the shell shows them; 128 + the signal number
    // when a signal ended it); -1 while it runs or when nothing was started.
    int GetExitCode() const;

    // Kills the child at once (SIGKILL), and its group when it leads one, only while it
    // has not been seen to end. True when the signal was sent.
    bool Kill();
    // Sends signal to the child alone (a request to end, such as SIGTERM), only while it
    // has not been seen to end. True when the signal was sent.
    bool SendSignal(int signal);

    // Whether a captured stream holds bytes not taken yet.
    bool HasData(ChildStream stream) const;
    // Whether TakeLine would give a line now: a whole line, or after the end a last
    // line without a line end.
    bool HasLine(ChildStream stream) const;
    // Every byte of the stream not taken yet.
    std::string Take(ChildStream stream);
    // One line without its line end ("\n", "\r\n" or a lone "\r" ends a line). False,
    // at once, when no whole line has come yet: a partial line never blocks.
    bool TakeLine(ChildStream stream, std::string* line);

    struct State;

private:
    std::shared_ptr<State> m_state;
};

// Starts a program that nobody waits for; its end is collected in the background.
// Returns its process id, or -1 when it could not be started.
pid_t SpawnDetached(const wxArrayString& argv);

// Whether pid names a child of this process that has not been collected yet.
bool ChildIsRunning(pid_t pid);

// For a console program whose children must not outlive it: on SIGTERM, SIGINT or SIGHUP
// every child started here that is still running is killed (with its group when it
// leads one), then the program ends by that signal as it would have without the handler.
void EndChildrenOnTerminationSignals();

} // namespace platform
