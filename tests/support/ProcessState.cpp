// Process states read from /proc.
#include "ProcessState.h"

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// "pid (name) state ppid ...": the name may hold blanks and parentheses. False when
// the process has no entry.
bool ReadStat(long pid, std::string* name, char* state, long* parent)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const size_t open = line.find('(');
    const size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 2 >= line.size())
        return false;
    *name = line.substr(open + 1, close - open - 1);
    *state = line[close + 2];
    *parent = std::strtol(line.c_str() + close + 3, nullptr, 10);
    return true;
}

// The numeric entries of a /proc folder.
std::vector<long> NumberedEntries(const char* folder)
{
    std::vector<long> numbers;
    if (DIR* dir = ::opendir(folder)) {
        while (const dirent* entry = ::readdir(dir)) {
            char* end = nullptr;
            const long n = std::strtol(entry->d_name, &end, 10);
            if (n > 0 && end && *end == '\0')
                numbers.push_back(n);
        }
        ::closedir(dir);
    }
    return numbers;
}

} // namespace

bool ProcessIsAlive(long pid)
{
    if (pid <= 0)
        return false;
    std::string name;
    char state = 0;
    long parent = 0;
    if (!ReadStat(pid, &name, &state, &parent))
        return false;
    return state != 'Z' && state != 'X';
}

bool ProcessIsGone(long pid)
{
    std::string name;
    char state = 0;
    long parent = 0;
    return pid > 0 && !ReadStat(pid, &name, &state, &parent);
}

std::vector<long> ThreadIdsOfThisProcess() { return NumberedEntries("/proc/self/task"); }

std::vector<long> ThreadsStartedSince(const std::vector<long>& before)
{
    std::vector<long> started;
    for (long tid : ThreadIdsOfThisProcess())
        if (std::find(before.begin(), before.end(), tid) == before.end())
            started.push_back(tid);
    return started;
}

bool ThreadIsGone(long tid)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    return !std::getline(stat, line);
}

bool ThreadIsSleeping(long tid)
{
    // The number of the system call the thread waits in, or "running".
    std::ifstream syscall("/proc/self/task/" + std::to_string(tid) + "/syscall");
    long number = -1;
    if (!(syscall >> number))
        return false;
    return number == SYS_nanosleep || number == SYS_clock_nanosleep;
}

std::vector<long> ChildrenNamed(const std::string& wanted)
{
    std::vector<long> children;
    const long self = static_cast<long>(::getpid());
    for (long pid : NumberedEntries("/proc")) {
        std::string name;
        char state = 0;
        long parent = 0;
        if (ReadStat(pid, &name, &state, &parent) && parent == self && name == wanted &&
            state != 'Z' && state != 'X')
            children.push_back(pid);
    }
    return children;
}
