// Starting a redirected child from an argument vector and ticking its owner's timer.
#include "ExecProcBase.h"

#include "ChildProcess.h"
#include "ProgramPath.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

// Whether exec can find and run program: a path to an executable file, or a bare
// name found on PATH. wxExecute reports a missing program only by the child's end.
bool CanStart(const wxString& program)
{
    if (program.empty())
        return false;
    if (program.Contains("/"))
        return wxFileName::IsFileExecutable(program) && !wxFileName::DirExists(program);
    return !platform::FindOnPath(program).empty();
}

} // namespace

ExecProcBase::ExecProcBase(wxEvtHandler* handler, const wxArrayString& command, int timerId)
{
    if (handler) {
        m_timer = std::make_unique<wxTimer>(handler, timerId);
        m_timer->Start(1000);
    }
    Redirect();

    if (command.empty() || !CanStart(platform::ResolveProgram(command[0]))) {
        m_pid = 0;
        if (m_timer)
            m_timer->Stop();
        return;
    }

    std::vector<std::string> args;
    args.reserve(command.size());
    args.emplace_back(platform::ResolveProgram(command[0]).utf8_str().data());
    for (size_t i = 1; i < command.size(); ++i)
        args.emplace_back(command[i].utf8_str().data());
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);

    const long pid = wxExecute(argv.data(), wxEXEC_ASYNC, this);
    m_pid = pid > 0 ? static_cast<int>(pid) : 0;
    if (m_pid == 0) {
        if (m_timer)
            m_timer->Stop();
        return;
    }
    // The child reads nothing from us: its input is at end of file from the start.
    CloseOutput();
    m_child_output = GetInputStream();
    m_child_error = GetErrorStream();
}

ExecProcBase::~ExecProcBase()
{
    if (m_timer)
        m_timer->Stop();
}

void ExecProcBase::Stop()
{
    // m_pid is cleared by OnTerminate, which runs when the framework collects the
    // child: until then the id still names our child, never a reused one.
    if (m_pid > 0) {
        ::kill(static_cast<pid_t>(m_pid), SIGKILL);
        wxMilliSleep(100);
    }
}

void ExecProcBase::OnTerminate(int, int)
{
    if (m_timer)
        m_timer->Stop();
    m_pid = -1;
}
