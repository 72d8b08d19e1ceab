// The allocator keeps large freed blocks in the process once it is told to.
#include "MemoryAllocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>
#include <vector>

// Freed album records were handed back to the system and faulted in afresh for the next album.
TEST(MemoryAllocator, LargeBlocksComeFromTheHeapAndStayThereWhenFreed)
{
    platform::KeepFreedMemoryForReuse();
    const size_t mappedBefore = mallinfo2().hblkhd;

    // 4 MiB: far above the allocator's default limit for blocks of their own pages.
    void* block = std::malloc(4 * 1024 * 1024);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
    std::free(block);

    // Many small records, freed together: the heap keeps their pages.
    std::vector<void*> records;
    records.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        records.push_back(std::malloc(512));
    const size_t heapFull = mallinfo2().arena;
    for (void* r : records)
        std::free(r);
    EXPECT_GE(mallinfo2().arena, heapFull);
}
