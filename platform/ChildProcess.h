// Starting child programs from an argument vector, never through a shell.
#pragma once

#include <sys/types.h>
#include <wx/arrstr.h>

namespace platform {

struct SpawnOptions {
    bool captureOutput = false; // standard output into a pipe (outFd)
    bool captureError = false; // standard error into a pipe (errFd)
    bool newProcessGroup =
        false; // the child leads a group of its own, so its children can be killed with it
};

struct SpawnedChild {
    pid_t pid = -1; // -1 when the program could not be started
    int outFd = -1; // read ends of the pipes asked for, non-blocking and close-on-exec
    int errFd = -1;
};

// Starts argv[0] (a path, or a bare name looked up on PATH) with argv as its
// arguments. The child's standard input is at end of file (/dev/null); its output
// and error go to pipes when asked for, else to ours. A program that cannot be
// started gives pid -1 and no open pipes.
SpawnedChild Spawn(const wxArrayString& argv, const SpawnOptions& options = SpawnOptions());

// Starts a program that nobody waits for; its end is collected in the background.
// Returns its process id, or -1 when it could not be started.
pid_t SpawnDetached(const wxArrayString& argv);

// Waits for a spawned child and returns its exit code (the low 8 bits, as the shell
// shows them), 128 + the signal number when a signal ended it, -1 on failure.
int WaitForChild(pid_t pid);

// Whether a spawned child of ours is still running (it has not ended or been collected).
bool ChildIsRunning(pid_t pid);

} // namespace platform
