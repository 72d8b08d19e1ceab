// What the system says about a process, for tests of starting and ending programs.
#pragma once

// True while the process runs: it has an entry and has not ended (an ended process
// waiting to be collected does not count).
bool ProcessIsAlive(long pid);
