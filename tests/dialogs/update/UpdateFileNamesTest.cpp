// Which server names and addresses the automatic update accepts, and where their files go.
#include "UpdateFileNames.h"
#include "TempDir.h"
#include "UpdateSettings.h"

#include <gtest/gtest.h>

TEST(UpdateFileNames, TargetAndDownloadPaths)
{
    // "---" in a server name marks a folder break and the ".new" ending is dropped, so
    // "cores---tool.exe.new" lands at "cores/tool.exe".
    EXPECT_EQ(UpdateTargetPath("cores---tool.exe.new"), "cores/tool.exe");
    EXPECT_EQ(UpdateTargetPath("Reelkeep.new"), "Reelkeep");
    // Every ".new" goes, not only the last one: "a.new.b.new" becomes "a.b".
    EXPECT_EQ(UpdateTargetPath("a.new.b.new"), "a.b");
    EXPECT_EQ(UpdateTargetPath("plain.txt"), "plain.txt");
    // The download keeps the server name as it is, "---" and ".new" included, directly inside the
    // temporary folder.
    EXPECT_EQ(UpdateDownloadPath("cores---tool.exe.new"), TempDir() + "cores---tool.exe.new");
}

// A name passes only if its target is not empty, no part between "---" marks is empty or "..", and
// it holds no slash, backslash, colon, quote or line break.
TEST(UpdateFileNames, OnlyPlainNamesThatStayInTheProgramFolder)
{
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"Reelkeep.new", true},
        {"cores---tool.exe.new", true},
        {"name with blanks.txt", true},
        {"", false},
        {".new", false}, // no target
        {"..", false},
        {"../Reelkeep", false},
        {"..---Reelkeep.new", false}, // target ../Reelkeep
        {"cores---..---x", false},
        {"---etc---passwd", false}, // target /etc/passwd
        {"cores------x", false}, // empty folder part
        {"cores---", false},
        {"cores/tool", false},
        {"cores\\tool", false},
        {"C:tool.exe", false},
        {"say\"hi\"", false},
        {"line\nbreak", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafeServerName(c.name), c.safe) << c.name;
}

// Only http and https pass, whatever their case, and each needs a host and no blanks; text
// starting with a dash fails.
TEST(UpdateFileNames, OnlyWebAddresses)
{
    const struct {
        const char* address;
        bool web;
    } cases[] = {
        {"https://example.org/dl/Reelkeep.new", true},
        {"HTTP://example.org/x", true},
        {"http://127.0.0.1:8080/a?b=c", true},
        {"-o/tmp/x", false},
        {"--config=/etc/passwd", false},
        {"ftp://example.org/x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWebAddress(c.address), c.web) << c.address;
}
