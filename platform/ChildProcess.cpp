// posix_spawn from an argument vector, and one watching thread per child that drains its
// pipes, notes its end and collects it.
#include "ChildProcess.h"

#include "FileNames.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform {

namespace {

const int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The children not yet collected, for the termination handler, which may take no lock:
// a process id, negative for a group leader. A slot is cleared before its child is
// collected, so the handler never signals an id that may have been given away.
const int kSlots = 64;
std::atomic<pid_t> g_liveChildren[kSlots];

int ClaimSlot(pid_t target)
{
    for (int i = 0; i < kSlots; ++i) {
        pid_t expected = 0;
        if (g_liveChildren[i].compare_exchange_strong(expected, target))
            return i;
    }
    return -1;
}

void ReleaseSlot(int slot)
{
    if (slot >= 0)
        g_liveChildren[slot].store(0);
}

// Blocks the termination signals in this thread while it lives, so that a child is
// registered before the handler can look for it.
class TerminationSignalsBlocked {
public:
    TerminationSignalsBlocked()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int sig : kTerminationSignals)
            sigaddset(&set, sig);
        pthread_sigmask(SIG_BLOCK, &set, &m_old);
    }
    ~TerminationSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &m_old, nullptr); }

private:
    sigset_t m_old;
};

// Every signal blocked while it lives: threads started meanwhile inherit that mask, so
// signals meant for the program reach its own threads, never a watcher.
class AllSignalsBlocked {
public:
    AllSignalsBlocked()
    {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &m_old);
    }
    ~AllSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &m_old, nullptr); }

private:
    sigset_t m_old;
};

struct Pipe {
    int fd[2] = {-1, -1};
    bool Open() { return ::pipe2(fd, O_CLOEXEC) == 0; }
    void CloseWriteEnd()
    {
        if (fd[1] >= 0)
            ::close(fd[1]);
        fd[1] = -1;
    }
    void Close()
    {
        for (int& f : fd) {
            if (f >= 0)
                ::close(f);
            f = -1;
        }
    }
};

int ExitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// Whether the child has ended, leaving it uncollected.
bool HasExited(pid_t pid)
{
    siginfo_t info{};
    int rc;
    do {
        rc = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    } while (rc != 0 && errno == EINTR);
    return rc != 0 || info.si_pid != 0;
}

// A descriptor that becomes readable when the child ends; -1 where the kernel has none.
int OpenPidFd(pid_t pid)
{
#ifdef SYS_pidfd_open
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);
    return fd >= 0 ? static_cast<int>(fd) : -1;
#else
    (void)pid;
    return -1;
#endif
}

// The first line end in bytes: its position and length, or npos.
size_t FindLineEnd(const std::string& bytes, size_t* length)
{
    const size_t at = bytes.find_first_of("\r\n");
    if (at == std::string::npos)
        return at;
    *length = (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ? 2 : 1;
    return at;
}

} // namespace

struct ChildProcess::State {
    std::mutex mutex;
    std::condition_variable endedCondition;
    pid_t pid = -1;
    bool groupLeader = false;
    bool ended = false;
    int exitCode = -1;
    int slot = -1;
    int fds[2] = {-1, -1}; // output, error: read ends, owned by the watcher
    std::string buffers[2];
    std::function<void()> onEnd;

    // Reads what the pipe has now; closes it at end of file or on an error.
    void Drain(int index)
    {
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::read(fds[index], chunk, sizeof chunk);
            if (n > 0) {
                std::lock_guard<std::mutex> lock(mutex);
                buffers[index].append(chunk, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            ::close(fds[index]);
            fds[index] = -1;
            return;
        }
    }

    void Watch()
    {
        const int pidFd = OpenPidFd(pid);
        for (;;) {
            pollfd polled[3];
            nfds_t count = 0;
            for (int fd : fds)
                if (fd >= 0)
                    polled[count++] = {fd, POLLIN, 0};
            if (pidFd >= 0)
                polled[count++] = {pidFd, POLLIN, 0};
            // Without a process descriptor the end is looked for every 20 ms.
            ::poll(polled, count, pidFd >= 0 ? -1 : 20);
            for (int i = 0; i < 2; ++i)
                if (fds[i] >= 0)
                    Drain(i);
            if (HasExited(pid))
                break;
        }
        // What the child wrote before it ended is in the pipes now. A program it left
        // behind may hold them open: that is not waited for.
        for (int i = 0; i < 2; ++i) {
            if (fds[i] >= 0) {
                Drain(i);
                if (fds[i] >= 0)
                    ::close(fds[i]);
                fds[i] = -1;
            }
        }
        if (pidFd >= 0)
            ::close(pidFd);

        std::lock_guard<std::mutex> lock(mutex);
        ReleaseSlot(slot);
        int status = 0;
        pid_t r;
        do {
            r = ::waitpid(pid, &status, 0);
        } while (r < 0 && errno == EINTR);
        exitCode = r == pid ? ExitCodeOf(status) : -1;
        ended = true;
        endedCondition.notify_all();
        if (onEnd)
            onEnd();
        onEnd = nullptr;
    }
};

ChildProcess::ChildProcess() : m_state(std::make_shared<State>()) {}

ChildProcess::~ChildProcess()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->onEnd = nullptr;
}

bool ChildProcess::Start(const wxArrayString& argv, const ChildOptions& options,
                         std::function<void()> onEnd)
{
    if (m_state->pid > 0 || argv.empty() || argv[0].empty())
        return false;

    std::vector<std::string> args;
    args.reserve(argv.size());
    for (const wxString& a : argv)
        args.emplace_back(FileNameBytes(a)); // a name that is not UTF-8 keeps its bytes
    std::vector<char*> cargs;
    for (std::string& a : args)
        cargs.push_back(a.data());
    cargs.push_back(nullptr);

    Pipe out, err;
    if ((options.captureOutput && !out.Open()) || (options.captureError && !err.Open())) {
        out.Close();
        err.Close();
        return false;
    }

    const std::string input =
        options.inputFile.empty() ? std::string("/dev/null") : FileNameBytes(options.inputFile);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    if (options.captureOutput)
        posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
    else if (options.discardOutput)
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (options.captureError)
        posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
    else if (options.discardOutput)
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    if (options.newProcessGroup) {
        flags |= POSIX_SPAWN_SETPGROUP;
        posix_spawnattr_setpgroup(&attr, 0);
    }
    posix_spawnattr_setflags(&attr, flags);

    const TerminationSignalsBlocked blocked;
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, cargs[0], &actions, &attr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    out.CloseWriteEnd();
    err.CloseWriteEnd();
    if (rc != 0) {
        out.Close();
        err.Close();
        return false;
    }

    State& s = *m_state;
    s.pid = pid;
    s.groupLeader = options.newProcessGroup;
    s.fds[0] = out.fd[0];
    s.fds[1] = err.fd[0];
    for (int fd : s.fds)
        if (fd >= 0)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    s.onEnd = std::move(onEnd);
    s.slot = ClaimSlot(s.groupLeader ? -pid : pid);
    try {
        const AllSignalsBlocked quiet;
        std::thread([state = m_state] { state->Watch(); }).detach();
    } catch (const std::system_error&) {
        // Nothing could watch the child: it must not run unwatched.
        ::kill(s.groupLeader ? -pid : pid, SIGKILL);
        ReleaseSlot(s.slot);
        int status;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        for (int& fd : s.fds) {
            if (fd >= 0)
                ::close(fd);
            fd = -1;
        }
        s.pid = -1;
        s.onEnd = nullptr;
        return false;
    }
    return true;
}

pid_t ChildProcess::GetPid() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->pid;
}

bool ChildProcess::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->pid > 0 && !m_state->ended;
}

bool ChildProcess::WaitFor(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_state->mutex);
    if (m_state->pid <= 0)
        return false;
    const auto ended = [this] { return m_state->ended; };
    if (timeoutMs < 0)
        m_state->endedCondition.wait(lock, ended);
    else
        m_state->endedCondition.wait_for(lock, std::chrono::milliseconds(timeoutMs), ended);
    return m_state->ended;
}

int ChildProcess::Wait()
{
    if (GetPid() <= 0)
        return -1;
    WaitFor(-1);
    return GetExitCode();
}

int ChildProcess::GetExitCode() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->ended ? m_state->exitCode : -1;
}

bool ChildProcess::Kill()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const State& s = *m_state;
    if (s.pid <= 0 || s.ended)
        return false;
    return ::kill(s.groupLeader ? -s.pid : s.pid, SIGKILL) == 0;
}

bool ChildProcess::SendSignal(int signal)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (m_state->pid <= 0 || m_state->ended)
        return false;
    return ::kill(m_state->pid, signal) == 0;
}

bool ChildProcess::HasData(ChildStream stream) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return !m_state->buffers[static_cast<int>(stream)].empty();
}

bool ChildProcess::HasLine(ChildStream stream) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const std::string& bytes = m_state->buffers[static_cast<int>(stream)];
    size_t length = 0;
    return FindLineEnd(bytes, &length) != std::string::npos || (m_state->ended && !bytes.empty());
}

std::string ChildProcess::Take(ChildStream stream)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    std::string taken;
    taken.swap(m_state->buffers[static_cast<int>(stream)]);
    return taken;
}

bool ChildProcess::TakeLine(ChildStream stream, std::string* line)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    std::string& bytes = m_state->buffers[static_cast<int>(stream)];
    size_t length = 0;
    const size_t end = FindLineEnd(bytes, &length);
    if (end != std::string::npos) {
        line->assign(bytes, 0, end);
        bytes.erase(0, end + length);
        return true;
    }
    if (m_state->ended && !bytes.empty()) {
        line->swap(bytes);
        bytes.clear();
        return true;
    }
    return false;
}

pid_t SpawnDetached(const wxArrayString& argv)
{
    ChildProcess child;
    return child.Start(argv) ? child.GetPid() : -1;
}

bool ChildIsRunning(pid_t pid)
{
    if (pid <= 0)
        return false;
    siginfo_t info{};
    // WNOWAIT leaves the child to whoever collects it; a collected child gives ECHILD.
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return false;
    return info.si_pid == 0;
}

namespace {

void EndChildrenAndDie(int sig)
{
    for (std::atomic<pid_t>& slot : g_liveChildren) {
        const pid_t target = slot.load();
        if (target != 0)
            ::kill(target, SIGKILL);
    }
    // The signal's own end: it is blocked while this handler runs and acts after it.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

} // namespace

void EndChildrenOnTerminationSignals()
{
    struct sigaction action {};
    action.sa_handler = EndChildrenAndDie;
    sigemptyset(&action.sa_mask);
    for (int sig : kTerminationSignals)
        sigaddset(&action.sa_mask, sig);
    for (int sig : kTerminationSignals)
        ::sigaction(sig, &action, nullptr);
}

} // namespace platform
