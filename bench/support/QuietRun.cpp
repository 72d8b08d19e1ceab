// Child processes with their standard streams on /dev/null, waited for.
#include "QuietRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

bool RunQuietly(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
        WEXITSTATUS(status) == 0;
}

bool CutTestClips(const std::string& ffmpeg, const std::string& pattern, int count, int seconds,
                  const std::string& size, int rate, int gop)
{
    const std::string total = std::to_string(count * seconds);
    return RunQuietly(
        {ffmpeg,
         "-nostdin",
         "-y",
         "-f",
         "lavfi",
         "-i",
         "testsrc=duration=" + total + ":size=" + size + ":rate=" + std::to_string(rate),
         "-f",
         "lavfi",
         "-i",
         "sine=frequency=300:duration=" + total,
         "-c:v",
         "libx264",
         "-preset",
         "ultrafast",
         "-pix_fmt",
         "yuv420p",
         "-g",
         std::to_string(gop),
         "-c:a",
         "aac",
         "-f",
         "segment",
         "-segment_time",
         std::to_string(seconds),
         "-reset_timestamps",
         "1",
         pattern});
}
