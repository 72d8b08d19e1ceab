// Files replaced whole: a reader of the old file keeps it, permissions stay, and a
// failed replacement leaves the target and no temporary file.
#include "ReplaceFile.h"
#include "TempFolder.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

#include <fstream>
#include <sys/stat.h>

namespace {

std::string Bytes(const wxString& path) { return ReadFileBytes(path); }

// ReplaceFileContents takes a std::string path, so the wxString is converted to the native narrow
// form.
std::string Native(const wxString& path) { return std::string(path.fn_str()); }

// The 07777 mask keeps the setuid, setgid and sticky bits as well. Returns 0 when stat fails.
mode_t ModeOf(const wxString& path)
{
    struct stat st;
    return ::stat(path.fn_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// The names in the folder, hidden ones too.
int EntriesIn(const wxString& folder)
{
    wxDir dir(folder);
    wxString name;
    int count = 0;
    // wxDIR_HIDDEN makes a dot-named temporary file left beside the target count too.
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
         more; more = dir.GetNext(&name))
        ++count;
    return count;
}

} // namespace

TEST(ReplaceFile, AReaderOfTheOldFileKeepsItWholeAndItsModeStays)
{
    TempFolder folder;
    const wxString path = folder.WriteFile("index.html", "old page");
    // An unusual mode, so a replacement that fell back to a default mode would be noticed.
    ASSERT_EQ(::chmod(path.fn_str(), 0604), 0);
    // The reader opens the old file before the replacement. If the file were truncated and
    // rewritten, this reader would see the new bytes.
    std::ifstream reader(Native(path), std::ios::binary);

    ASSERT_TRUE(platform::ReplaceFileContents(Native(path), "the new, longer page"));
    EXPECT_EQ(Bytes(path), "the new, longer page");
    EXPECT_EQ(ModeOf(path), 0604u);
    std::string seen((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
    EXPECT_EQ(seen, "old page") << "the file was rewritten in place";
    EXPECT_EQ(EntriesIn(folder.Path()), 1) << "no temporary file is left";

    const wxString made = folder.File("new files-utf8.txt");
    // A path that does not exist yet is created, with the extra flag set and empty contents.
    ASSERT_TRUE(platform::ReplaceFileContents(Native(made), "", true));
    EXPECT_EQ(Bytes(made), "");
    const wxString plain = folder.WriteFile("plain", "x");
    // The comparison is against a plain new file, so the test holds under any umask.
    EXPECT_EQ(ModeOf(made), ModeOf(plain)) << "a new file gets the mode of any new file";
}

TEST(ReplaceFile, AFailedReplacementLeavesTheTargetAndNoTemporaryFile)
{
    TempFolder folder;
    // The target is a folder, which cannot be replaced by a file; its contents must survive.
    const wxString target = folder.MakeDir("a folder");
    folder.WriteFile("a folder/inside", "kept");
    EXPECT_FALSE(platform::ReplaceFileContents(Native(target), "x"));
    EXPECT_EQ(Bytes(folder.File("a folder/inside")), "kept");
    // Only "a folder" remains, so no temporary file was left.
    EXPECT_EQ(EntriesIn(folder.Path()), 1);

    // A missing parent folder, an empty path and a missing source must each fail.
    EXPECT_FALSE(platform::ReplaceFileContents(Native(folder.File("no such folder/x")), "x"));
    EXPECT_FALSE(platform::ReplaceFileContents("", "x"));
    EXPECT_FALSE(platform::ReplaceFileWithCopyOf(Native(folder.File("copy")),
                                                 Native(folder.File("no such source"))));
    EXPECT_FALSE(wxFileExists(folder.File("copy"))) << folder.File("copy");
}

TEST(ReplaceFile, ACopyTakesTheSourcesModeAndLeavesTheSource)
{
    TempFolder folder;
    const wxString source = folder.WriteFile("nodata.db", std::string(100000, 'd'));
    ASSERT_EQ(::chmod(source.fn_str(), 0640), 0);
    const wxString copy = folder.File("Reelkeep.db");
    ASSERT_TRUE(platform::ReplaceFileWithCopyOf(Native(copy), Native(source), true));
    EXPECT_EQ(Bytes(copy), std::string(100000, 'd'));
    EXPECT_EQ(Bytes(source), std::string(100000, 'd'));
    // The copy gives its owner read and write and others nothing. Group bits are not checked.
    EXPECT_EQ(ModeOf(copy) & 0700, 0600u);
    EXPECT_EQ(ModeOf(copy) & 0007, 0u);
}

TEST(ReplaceFile, AMoveReplacesTheTargetWithinAndAcrossFileSystems)
{
    TempFolder folder;
    const wxString target = folder.WriteFile("thumb_01.jpg", "old image");
    const wxString from = folder.WriteFile("work/thumb01.jpg", "new image");
    ASSERT_TRUE(platform::MoveFileReplacing(Native(from), Native(target)));
    EXPECT_EQ(Bytes(target), "new image");
    EXPECT_FALSE(wxFileExists(from)) << from;
    // The source is gone now, so a second move fails and leaves the target as it was.
    EXPECT_FALSE(platform::MoveFileReplacing(Native(from), Native(target)));
    EXPECT_EQ(Bytes(target), "new image");

    // /dev/shm is a file system of its own wherever it exists.
    struct stat shm, home;
    // st_dev tells file systems apart. Without a second one, the cross-file-system move cannot be
    // tested.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(folder.Path().fn_str(), &home) != 0 ||
        shm.st_dev == home.st_dev)
        GTEST_SKIP() << "no second file system to move across";
    // The process id in the name keeps test runs running at the same time from clashing.
    const std::string other = "/dev/shm/reelkeep-move-" + std::to_string(::getpid());
    std::ofstream(other) << "from another file system";
    ASSERT_TRUE(platform::MoveFileReplacing(other, Native(target)));
    EXPECT_EQ(Bytes(target), "from another file system");
    EXPECT_FALSE(wxFileExists(other)) << other;
    // Only the image and the work folder are left, so the move across file systems left nothing
    // behind.
    EXPECT_EQ(EntriesIn(folder.Path()), 2); // the image and the work folder
}
