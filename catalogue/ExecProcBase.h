// A child process with redirected output and a one-second timer for its owner.
#pragma once

#include <wx/arrstr.h>
#include <wx/process.h>
#include <wx/stream.h>
#include <wx/timer.h>

#include <memory>

class ExecProcBase : public wxProcess {
public:
    // Starts the timer timerId of handler (every 1000 ms) and then command (program
    // first, one element an argument) with its output and error redirected and its
    // input at end of file. A program that cannot be started leaves the pid at 0.
    ExecProcBase(wxEvtHandler* handler, const wxArrayString& command, int timerId);
    ~ExecProcBase() override;

    wxInputStream* getChildOutputStream() const { return m_child_output; }
    wxInputStream* getChildErrorStream() const { return m_child_error; }
    bool isChildOutputReady() const { return m_child_output && IsInputAvailable(); }
    bool isChildErrorReady() const { return m_child_error && IsErrorAvailable(); }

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
    // The child's output and error; they belong to the process base. Its input is
    // closed right after the start.
    wxInputStream* m_child_output = nullptr;
    wxInputStream* m_child_error = nullptr;
};
