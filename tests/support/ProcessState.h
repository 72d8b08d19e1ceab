// What the system says about a process, for tests of starting and ending programs.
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
