// Creation times come from the birth time where kept, else the modification time.
#include "FileTimes.h"
#include "TempFolder.h"
#include "TextPrinter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

TEST(FileTimes, CreationTimeIsNotTheChangeTime)
{
    TempFolder dir;
    wxString path = dir.WriteFile("clip.avi", "data");
    // An old modification time: when the file system keeps no birth time, the
    // creation time must be that, never the inode change time (which is now).
    struct utimbuf old = {1000000000, 1000000000};
    ASSERT_EQ(::utime(path.fn_str(), &old), 0);

    wxDateTime created, modified;
    ASSERT_TRUE(platform::GetCreationTime(path, &created)) << path;
    ASSERT_TRUE(platform::GetModificationTime(path, &modified)) << path;
    EXPECT_EQ(modified.GetTicks(), 1000000000);
    struct statx sx;
    ASSERT_EQ(::statx(AT_FDCWD, path.fn_str(), 0, STATX_BTIME, &sx), 0);
    if (sx.stx_mask & STATX_BTIME)
        EXPECT_EQ(created.GetTicks(), sx.stx_btime.tv_sec);
    else
        EXPECT_EQ(created.GetTicks(), 1000000000);
}

TEST(FileTimes, MissingFile)
{
    wxDateTime t;
    EXPECT_FALSE(platform::GetCreationTime("/no/such/file", &t));
    EXPECT_FALSE(platform::GetModificationTime("/no/such/file", &t));
}
