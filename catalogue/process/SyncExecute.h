// Running a program and waiting for it with its output captured, and showing a command.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <atomic>

// What SyncExecute returns for a program that it killed at its time limit.
constexpr long kSyncExecuteTimedOut = -2;
// What SyncExecute returns for a program that it killed because its run was cancelled.
constexpr long kSyncExecuteCancelled = -3;

// How a waiting SyncExecute waits. On the event loop's thread it lets the windows work
// meanwhile; on any other thread it must only wait, and cancel (when given) becoming true
// kills the program at once.
struct SyncWait {
    bool dispatchEvents = true;
    const std::atomic<bool>* cancel = nullptr;
};

// Runs argv (argv[0] resolved as a program path of the program folder's layout) from an
// argument vector; never through a shell. The child's standard input is at end of file.
// wait true: captures standard output and standard error, each line followed by "\n",
// and returns the exit code (as the shell shows it: -1 is 255), or -1 with empty texts
// when the program cannot start; event handlers keep running while it waits. With a
// time limit above 0 ms, a program still running then is killed and the result is
// kSyncExecuteTimedOut, with what it wrote until then.
// wait false: starts the program and returns its process id, 0 when it cannot start.
long SyncExecute(const wxArrayString& argv, wxString* out, wxString* err, bool wait = true,
                 long timeLimitMs = 0);
// The waiting form with the way it waits; kSyncExecuteCancelled when cancel ended it.
long SyncExecute(const wxArrayString& argv, wxString* out, wxString* err, long timeLimitMs,
                 const SyncWait& how);

// A command line as a person reads it: each argument that needs it in double quotes.
// Only for showing and logging; programs are always started from the vector.
wxString QuoteCommandLine(const wxArrayString& argv);
