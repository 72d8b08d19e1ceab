// How the C library's allocator treats the memory of large result lists.
#pragma once

namespace platform {

// Keeps the memory of freed records in the process for the next ones: blocks up to
// 32 MiB come from the heap instead of fresh pages of their own, and the heap is
// handed back to the system only beyond 512 MiB of free space. An album of 100,000
// records then reuses the pages of the album before it instead of faulting in new
// ones, which on a virtual machine costs more than the query itself. Call it once at
// start, before the first large list is made.
void KeepFreedMemoryForReuse();

} // namespace platform
