// Process states read from /proc.
#include "ProcessState.h"

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

// "pid (name) state ppid pgrp ...": the name may hold blanks and parentheses. False when
// the process has no entry.
bool ReadStat(long pid, SystemProcess* process)
{
    // The stat file is a single line; when the process has no entry the stream fails, getline
    // finds nothing and the process counts as missing.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    // The first '(' and the last ')' bound the name, so a name holding parentheses stays whole:
    // "42 (a) b) S 1 42" gives the name "a) b" and the rest "S 1 42".
    const size_t open = line.find('(');
    const size_t close = line.rfind(')');
    // close + 2 must still lie inside the line, because the fields start two characters after ')'
    // (past the blank).
    if (open == std::string::npos || close == std::string::npos || close + 2 >= line.size())
        return false;
    process->pid = pid;
    process->name = line.substr(open + 1, close - open - 1);
    std::istringstream rest(line.substr(close + 2));
    // State, parent and group are read in that order; the later fields of the line are not read.
    rest >> process->state >> process->parent >> process->group;
    return true;
}

// 'Z' (ended, not yet collected) and 'X' (dead) count as ended; every other state letter counts as
// running.
bool Runs(const SystemProcess& p) { return p.state != 'Z' && p.state != 'X'; }

// The numeric entries of a /proc folder.
std::vector<long> NumberedEntries(const char* folder)
{
    std::vector<long> numbers;
    if (DIR* dir = ::opendir(folder)) {
        while (const dirent* entry = ::readdir(dir)) {
            char* end = nullptr;
            // Only names made wholly of digits with a value above zero are kept: "self" and "."
            // stop strtol at once and leave a non-NUL end.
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
    SystemProcess p;
    // A zombie still has an entry but fails Runs, so it is not alive.
    return pid > 0 && ReadStat(pid, &p) && Runs(p);
}

bool ProcessIsGone(long pid)
{
    SystemProcess p;
    // A zombie has an entry, so for a zombie both this and ProcessIsAlive return false.
    return pid > 0 && !ReadStat(pid, &p);
}

std::vector<long> ThreadIdsOfThisProcess() { return NumberedEntries("/proc/self/task"); }

std::vector<long> ThreadsStartedSince(const std::vector<long>& before)
{
    std::vector<long> started;
    // Each current id is looked up linearly in before.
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
    // A running thread's file starts with "running", so reading a number fails and the answer is
    // false.
    if (!(syscall >> number))
        return false;
    return number == SYS_nanosleep || number == SYS_clock_nanosleep;
}

std::vector<long> ChildrenNamed(const std::string& wanted)
{
    std::vector<long> children;
    // The name must match exactly as /proc shows it, so a longer wanted name never matches.
    const long self = static_cast<long>(::getpid());
    for (const SystemProcess& p : SystemProcesses())
        if (p.parent == self && p.name == wanted)
            children.push_back(p.pid);
    return children;
}

std::vector<SystemProcess> SystemProcesses()
{
    std::vector<SystemProcess> list;
    for (long pid : NumberedEntries("/proc")) {
        SystemProcess p;
        if (ReadStat(pid, &p) && Runs(p))
            list.push_back(p);
    }
    return list;
}

std::vector<SystemProcess> Descendants(long pid)
{
    const std::vector<SystemProcess> all = SystemProcesses();
    std::vector<SystemProcess> found;
    // parents grows inside the loop, giving a breadth-first walk over one snapshot: for 10 → 11 →
    // 12, step 0 finds 11 and adds it, step 1 finds 12.
    std::vector<long> parents{pid};
    for (size_t i = 0; i < parents.size(); ++i)
        for (const SystemProcess& p : all)
            if (p.parent == parents[i]) {
                found.push_back(p);
                parents.push_back(p.pid);
            }
    return found;
}

char StateOfRunningProcess(long pid)
{
    SystemProcess p;
    // '\0' covers three cases alike: pid <= 0, no entry, and ended.
    return pid > 0 && ReadStat(pid, &p) && Runs(p) ? p.state : '\0';
}

bool AnyProcessAlive(const std::vector<long>& pids)
{
    return std::any_of(pids.begin(), pids.end(), ProcessIsAlive);
}

std::string RunningProcessesText(const std::vector<long>& pids)
{
    std::string text;
    for (const SystemProcess& p : SystemProcesses())
        if (std::find(pids.begin(), pids.end(), p.pid) != pids.end())
            text += p.name + " (" + std::to_string(p.pid) + ") ";
    // "none" keeps a failure message from ending in an empty text.
    return text.empty() ? "none" : text;
}

std::vector<long> ProcessesWhoseCommandLineHolds(const std::string& text)
{
    std::vector<long> found;
    for (const SystemProcess& p : SystemProcesses()) {
        // The arguments, each ended by a NUL byte.
        std::ifstream in("/proc/" + std::to_string(p.pid) + "/cmdline", std::ios::binary);
        // The whole file is read, NUL bytes included; a process that ended after the listing gives
        // an empty text and never matches.
        const std::string line((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        if (line.find(text) != std::string::npos)
            found.push_back(p.pid);
    }
    return found;
}
