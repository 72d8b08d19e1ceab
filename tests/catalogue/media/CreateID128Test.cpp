// The file fingerprint on files whose every byte is known, small and sparse large ones.
#include "CreateID128.h"
#include "TempFolder.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The byte a fixture holds at offset: distinct over long runs, so a sample taken one
// place off shows in the text.
unsigned char ByteAt(uint64_t offset) { return static_cast<unsigned char>((offset * 7 + 3) % 251); }

std::string KnownBytes(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(ByteAt(i));
    return bytes;
}

// The hexadecimal text of the bytes at the given offsets of a KnownBytes file, 00 past its end.
std::string HexAt(const std::vector<uint64_t>& offsets, uint64_t size)
{
    std::string hex;
    for (uint64_t offset : offsets) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", offset < size ? ByteAt(offset) : 0);
        hex += two;
    }
    return hex;
}

// Offsets start + (i + 1) * s + i for i = 0 .. n - 1.
std::vector<uint64_t> Offsets(uint64_t start, uint64_t s, uint32_t n)
{
    std::vector<uint64_t> offsets;
    for (uint32_t i = 0; i < n; ++i)
        offsets.push_back(start + (i + 1) * s + i);
    return offsets;
}

} // namespace

TEST(CreateID128, SamplesEvenlySpacedBytesInBothForms)
{
    struct Case {
        size_t size;
        uint64_t step;
        uint64_t firstMain, lastMain; // the main program's first and last sample offsets
    };
    const Case cases[] = {
        {1700, 100, 150, 1665},
        {1024, 60, 90, 1005},
        {100000, 5882, 2941 + 5882, 2941 + 16 * 5882 + 15},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const wxString path =
            folder.WriteFile(wxString::Format("f%zu.bin", c.size), KnownBytes(c.size));
        const std::vector<uint64_t> main = Offsets(c.step / 2, c.step, 16);
        ASSERT_EQ(main.front(), c.firstMain);
        ASSERT_EQ(main.back(), c.lastMain);

        unsigned char bytes[16] = {};
        uint64_t size = 0;
        const wxString id = CreateID128::CreateID(path, bytes, 16, &size);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(id.length(), 32u);
        EXPECT_EQ(id.ToStdString(), HexAt(main, c.size));
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(bytes[i], ByteAt(main[i])) << "sample " << i;

        const wxString fromStart = CreateID128::CreateIDFromStart(path, bytes, 16, &size);
        EXPECT_EQ(fromStart.ToStdString(), HexAt(Offsets(0, c.step, 16), c.size));
        EXPECT_NE(fromStart, id);
    }
}

TEST(CreateID128, SmallAndMissingFiles)
{
    TempFolder folder;
    unsigned char bytes[16];
    uint64_t size;

    // 17 bytes: step 1, positions 1, 3, ... 31; those from 17 on lie past the end.
    const wxString p17 = folder.WriteFile("17.bin", KnownBytes(17));
    size = 0;
    EXPECT_EQ(CreateID128::CreateID(p17, bytes, 16, &size).ToStdString(),
              HexAt(Offsets(0, 1, 16), 17));
    EXPECT_EQ(size, 17u);
    EXPECT_EQ(CreateID128::CreateIDFromStart(p17, bytes, 16, &size).ToStdString(),
              HexAt(Offsets(0, 1, 16), 17));

    // Too short for a step, and no samples at all: empty, with the size still told.
    const struct {
        const char* name;
        size_t length;
        uint32_t n;
    } empties[] = {{"16.bin", 16, 16}, {"0.bin", 0, 16}, {"n0.bin", 1700, 0}};
    for (const auto& e : empties) {
        SCOPED_TRACE(e.name);
        const wxString path = folder.WriteFile(e.name, KnownBytes(e.length));
        size = 12345;
        EXPECT_EQ(CreateID128::CreateID(path, bytes, e.n, &size), "");
        EXPECT_EQ(size, e.length);
        size = 12345;
        EXPECT_EQ(CreateID128::CreateIDFromStart(path, bytes, e.n, &size), "");
        EXPECT_EQ(size, e.length);
    }

    // Missing file or a folder: empty, and neither the buffer nor the size is touched.
    for (const wxString& path : {folder.File("missing.bin"), folder.Path()}) {
        std::fill(bytes, bytes + 16, 0xAB);
        size = 777;
        EXPECT_EQ(CreateID128::CreateID(path, bytes, 16, &size), "");
        EXPECT_EQ(size, 777u);
        EXPECT_EQ(bytes[0], 0xAB);
        EXPECT_EQ(CreateID128::CreateIDFromStart(path, bytes, 16, &size), "");
        EXPECT_EQ(size, 777u);
    }
}

TEST(CreateID128, FollowsSampledContentOnly)
{
    TempFolder folder;
    const std::string content = KnownBytes(1700);
    unsigned char bytes[16];
    uint64_t size;
    const wxString original =
        CreateID128::CreateID(folder.WriteFile("a/clip.avi", content), bytes, 16, &size);

    EXPECT_EQ(
        CreateID128::CreateID(folder.WriteFile("b/other name.avi", content), bytes, 16, &size),
        original);

    std::string unsampled = content;
    unsampled[151] ^= 0xFF; // next to the first sample at 150
    EXPECT_EQ(CreateID128::CreateID(folder.WriteFile("c.avi", unsampled), bytes, 16, &size),
              original);

    std::string sampled = content;
    sampled[1665] ^= 0xFF; // the last sample
    const wxString changed =
        CreateID128::CreateID(folder.WriteFile("d.avi", sampled), bytes, 16, &size);
    EXPECT_NE(changed, original);
    EXPECT_EQ(changed.Left(30), original.Left(30));
}

namespace {

// A sparse file of size with the KnownBytes value written at each offset only.
wxString SparseFile(const TempFolder& folder, const wxString& name, uint64_t size,
                    const std::vector<uint64_t>& offsets)
{
    const wxString path = folder.File(name);
    int fd = ::open(path.fn_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return wxString();
    bool ok = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    for (uint64_t offset : offsets) {
        unsigned char b = ByteAt(offset);
        ok = ok && ::pwrite(fd, &b, 1, static_cast<off_t>(offset)) == 1;
    }
    ::close(fd);
    return ok ? path : wxString();
}

// The hexadecimal text of a sparse file: the known byte at the written offsets.
std::string SparseHex(const std::vector<uint64_t>& offsets) { return HexAt(offsets, UINT64_MAX); }

} // namespace

TEST(CreateID128, FilesBeyondFourGigabytes)
{
    TempFolder folder;
    unsigned char bytes[16];
    uint64_t size = 0;

    // 5 GiB + 7: the size and the positions need 64 bits, the step still fits in 32.
    const uint64_t big = 5ull * 1024 * 1024 * 1024 + 7;
    const uint64_t step = big / 17;
    const std::vector<uint64_t> main = Offsets(step / 2, step, 16);
    const std::vector<uint64_t> fromStart = Offsets(0, step, 16);
    std::vector<uint64_t> written = main;
    written.insert(written.end(), fromStart.begin(), fromStart.end());
    const wxString path = SparseFile(folder, "big.mkv", big, written);
    ASSERT_FALSE(path.empty());
    EXPECT_GT(main.back(), 0xFFFFFFFFull);

    EXPECT_EQ(CreateID128::CreateID(path, bytes, 16, &size).ToStdString(), SparseHex(main));
    EXPECT_EQ(size, big);
    EXPECT_EQ(CreateID128::CreateIDFromStart(path, bytes, 16, &size).ToStdString(),
              SparseHex(fromStart));

    // From 17 x 4 GiB on the step no longer fits in 32 bits: the positions follow its
    // low 32 bits (here 1,000), not the full step.
    const uint64_t huge = 17 * (0x100000000ull + 1000);
    const std::vector<uint64_t> truncated = Offsets(500, 1000, 16);
    const wxString hugePath = SparseFile(folder, "huge.mkv", huge, truncated);
    ASSERT_FALSE(hugePath.empty());
    EXPECT_EQ(CreateID128::CreateID(hugePath, bytes, 16, &size).ToStdString(),
              SparseHex(truncated));
    EXPECT_EQ(size, huge);
}
