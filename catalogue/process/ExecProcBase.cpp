// Starting a captured child from an argument vector and ticking its owner's timer.
#include "ExecProcBase.h"

#include "ProgramPath.h"

#include <wx/utils.h>

ExecProcBase::ExecProcBase(wxEvtHandler* handler, const wxArrayString& command, int timerId)
{
    if (handler) {
        // The timer is created only with a handler, and it posts timerId to that handler each
        // second.
        m_timer = std::make_unique<wxTimer>(handler, timerId);
        m_timer->Start(1000);
    }
    wxArrayString argv = command;
    // Only the program is resolved. The arguments pass unchanged.
    if (!argv.empty())
        argv[0] = platform::ResolveProgram(argv[0]);
    platform::ChildOptions options;
    options.captureOutput = true;
    options.captureError = true;
    // A pid of 0 means the start failed. The timer is then stopped, so the handler gets no ticks.
    m_pid = static_cast<int>(Start(argv, options));
    if (m_pid == 0 && m_timer)
        m_timer->Stop();
}

ExecProcBase::~ExecProcBase()
{
    if (m_timer)
        m_timer->Stop();
}

void ExecProcBase::Stop()
{
    // The pause happens only when a child was actually killed.
    if (KillChild())
        wxMilliSleep(100);
}

void ExecProcBase::OnTerminate(int, int)
{
    if (m_timer)
        m_timer->Stop();
    // -1 separates an ended child from one that never started (0). IsChildRunning is false for
    // both.
    m_pid = -1;
}
