// What the system says about a process, for tests of starting and ending programs: the
// one place where tests walk /proc.
#pragma once

#include <string>
#include <vector>

// True while the process runs: it has an entry and has not ended (an ended process
// waiting to be collected does not count).
bool ProcessIsAlive(long pid);
// True once the process has no entry any more: it ended and its parent collected it.
bool ProcessIsGone(long pid);
// The thread ids of this process, the main thread's (the process id) among them.
std::vector<long> ThreadIdsOfThisProcess();
// The thread ids of this process that are not in before (threads started since).
std::vector<long> ThreadsStartedSince(const std::vector<long>& before);
// True once the thread of this process has ended.
bool ThreadIsGone(long tid);
// True while the thread of this process waits in a sleep call (nanosleep, usleep).
bool ThreadIsSleeping(long tid);
// The process ids of this process's children that still run a program of that name
// (as /proc shows it: at most 15 characters).
std::vector<long> ChildrenNamed(const std::string& name);

// A process as /proc shows it: its id, its parent's, its process group, its program's
// name (at most 15 characters) and its state ('S' sleeping, 'T' stopped ...).
struct SystemProcess {
    long pid = 0;
    long parent = 0;
    long group = 0;
    std::string name;
    char state = 0;
};
// Every process of the system that runs (ended ones waiting to be collected left out).
std::vector<SystemProcess> SystemProcesses();
// The processes below pid (its children, their children ...) that still run.
std::vector<SystemProcess> Descendants(long pid);
// The state letter of a process that still runs; 0 once it has ended.
char StateOfRunningProcess(long pid);
// Whether any of the processes still runs.
bool AnyProcessAlive(const std::vector<long>& pids);
// The processes of the list that still run, as "name (pid) " each, or "none", for a
// failure message.
std::string RunningProcessesText(const std::vector<long>& pids);
// The ids of the running processes whose command line holds text (a path, say).
std::vector<long> ProcessesWhoseCommandLineHolds(const std::string& text);
