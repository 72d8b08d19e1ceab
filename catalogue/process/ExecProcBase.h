// A child process with redirected output and a one-second timer for its owner.
#pragma once

#include "AsyncProcess.h"

#include <wx/arrstr.h>
#include <wx/timer.h>

#include <memory>
#include <string>

class ExecProcBase : public platform::AsyncProcess {
public:
    // Starts the timer timerId of handler (every 1000 ms) and then command (program
    // first, one element an argument) with its output and error captured and its input
    // at end of file. A program that cannot be started leaves the pid at 0.
    ExecProcBase(wxEvtHandler* handler, const wxArrayString& command, int timerId);
    ~ExecProcBase() override;

    // What the child has written to its output or error and nobody has taken yet. Both
    // are read as they come, so the child never waits for a reader.
    std::string TakeChildOutput() { return Child().Take(platform::ChildStream::Output); }
    std::string TakeChildError() { return Child().Take(platform::ChildStream::Error); }
    bool isChildOutputReady() const { return Child().HasData(platform::ChildStream::Output); }
    bool isChildErrorReady() const { return Child().HasData(platform::ChildStream::Error); }

    // Kills the child at once (not its children) while it runs, then waits 100 ms.
    void Stop();
    // The process id while the child runs; -1 once it has ended, 0 when it never started.
    int GetChildPid() const { return m_pid; }
    bool IsChildRunning() const { return m_pid > 0; }

    // Stops the timer and forgets the ended child. Never deletes the object.
    void OnTerminate(int pid, int status) override;

protected:
    int m_pid = -1;

private:
    std::unique_ptr<wxTimer> m_timer;
};
