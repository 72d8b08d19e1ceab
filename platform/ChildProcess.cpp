// posix_spawn with standard input at end of file and optional output pipes.
#include "ChildProcess.h"

#include "FileNames.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform {

namespace {

struct Pipe {
    int fd[2] = {-1, -1};
    bool Open() { return ::pipe2(fd, O_CLOEXEC) == 0; }
    void Close()
    {
        for (int& f : fd) {
            if (f >= 0)
                ::close(f);
            f = -1;
        }
    }
};

} // namespace

SpawnedChild Spawn(const wxArrayString& argv, const SpawnOptions& options)
{
    SpawnedChild child;
    if (argv.empty() || argv[0].empty())
        return child;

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
        return child;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (options.captureOutput)
        posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
    if (options.captureError)
        posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);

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

    pid_t pid = -1;
    int rc = ::posix_spawnp(&pid, cargs[0], &actions, &attr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);

    if (out.fd[1] >= 0) {
        ::close(out.fd[1]);
        out.fd[1] = -1;
    }
    if (err.fd[1] >= 0) {
        ::close(err.fd[1]);
        err.fd[1] = -1;
    }
    if (rc != 0) {
        out.Close();
        err.Close();
        return child;
    }
    child.pid = pid;
    child.outFd = out.fd[0];
    child.errFd = err.fd[0];
    for (int fd : {child.outFd, child.errFd})
        if (fd >= 0)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return child;
}

pid_t SpawnDetached(const wxArrayString& argv)
{
    SpawnedChild child = Spawn(argv);
    if (child.pid > 0) {
        pid_t pid = child.pid;
        std::thread([pid] { WaitForChild(pid); }).detach();
    }
    return child.pid;
}

int WaitForChild(pid_t pid)
{
    if (pid <= 0)
        return -1;
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    if (r != pid)
        return -1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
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

} // namespace platform
