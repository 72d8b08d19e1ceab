// Starting a player from an argument vector and killing it only while it runs.
#include "InvokePlayer.h"

#include "ChildProcess.h"
#include "ProgramPath.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <cerrno>
#include <csignal>
#include <mutex>
#include <sys/wait.h>
#include <system_error>
#include <thread>

// The player's end, seen by a thread that waits for it. The thread notes the end
// before it collects the child, under the lock that the kill takes too, so a kill
// only ever reaches our own player: its id cannot be reused before it is collected.
struct InvokePlayer::Watch {
    std::mutex mutex;
    pid_t pid = -1;
    bool ended = false;
};

namespace {

void WaitForEnd(std::shared_ptr<InvokePlayer::Watch> watch)
{
    siginfo_t info{};
    int rc;
    do {
        rc = ::waitid(P_PID, static_cast<id_t>(watch->pid), &info, WEXITED | WNOWAIT);
    } while (rc != 0 && errno == EINTR);

    std::lock_guard<std::mutex> lock(watch->mutex);
    watch->ended = true;
    int status = 0;
    while (::waitpid(watch->pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

InvokePlayer::InvokePlayer(const wxString& player, const wxString& file, const wxString& options)
{
    m_pid = -1;
    wxArrayString argv;
    argv.Add(platform::ResolveProgram(player));
    for (const wxString& option : SplitOptions(options))
        argv.Add(option);
    // An absolute path, so that a file name beginning with "-" is never an option.
    wxFileName media(file);
    if (!file.empty() && !media.IsAbsolute())
        media.MakeAbsolute();
    argv.Add(file.empty() ? file : media.GetFullPath());

    const platform::SpawnedChild child = platform::Spawn(argv);
    if (child.pid <= 0) {
        m_pid = 0;
        return;
    }
    m_pid = static_cast<int>(child.pid);
    SetPid(m_pid);
    m_watch = std::make_shared<Watch>();
    m_watch->pid = child.pid;
    try {
        std::thread(WaitForEnd, m_watch).detach();
    } catch (const std::system_error&) {
        // Nobody collects the player then, so its id stays its own and the kill
        // stays safe; it only counts as running until the object goes.
    }
}

InvokePlayer::~InvokePlayer()
{
    if (m_pid <= 0 || !m_watch)
        return;
    bool killed = false;
    {
        std::lock_guard<std::mutex> lock(m_watch->mutex);
        if (!m_watch->ended)
            killed = ::kill(m_watch->pid, SIGKILL) == 0;
    }
    if (killed)
        wxMilliSleep(100);
}

void InvokePlayer::OnTerminate(int, int) {}

bool InvokePlayer::IsPlayerRunning() const
{
    if (!m_watch)
        return false;
    std::lock_guard<std::mutex> lock(m_watch->mutex);
    return !m_watch->ended;
}

wxArrayString InvokePlayer::SplitOptions(const wxString& options)
{
    wxArrayString args;
    wxString current;
    bool inArgument = false;
    bool quoted = false;
    for (wxUniChar c : options) {
        if (c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            if (inArgument)
                args.Add(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        args.Add(current);
    return args;
}
