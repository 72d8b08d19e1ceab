// Patchrunner, the updater: replaces a file whole, keeps its permissions, makes missing
// folders, starts the program when asked, and leaves the old file on any failure.
#include "EventPump.h"
#include "StringList.h"
#include "SyncExecute.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "TextPrinter.h"
#include "WorkingFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <vector>

namespace {

// Keeps only the permission and special bits (mask 07777), so a file changed to 0751 compares as
// 0751 whatever its file-type bits are; returns -1 when stat fails, for example on a missing file.
int ModeOf(const wxString& path)
{
    struct stat st;
    return ::stat(path.fn_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// Each test runs the updater inside a fresh temporary folder that is made the working folder, so
// relative paths given as -old and read back with ReadFileBytes resolve there.
class PatchrunnerRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_workingFolder = std::make_unique<ScopedWorkingFolder>(m_folder.Path());
    }
    // Gives back the previous working folder in TearDown, which runs before the member destructors
    // tear down the temporary folder.
    void TearDown() override { m_workingFolder.reset(); }

    long Run(const std::vector<wxString>& args)
    {
        wxArrayString argv;
        argv.Add(ProgramDir() + "/Patchrunner.exe"); // found without ".exe"
        for (const wxString& arg : args)
            argv.Add(arg);
        wxString out;
        // The result is the updater's exit code; stdout is thrown away and stderr is kept in m_err
        // so each failed assertion can print it.
        return SyncExecute(argv, &out, &m_err);
    }

    TempFolder m_folder{"patchrunner"};
    std::unique_ptr<ScopedWorkingFolder> m_workingFolder;
    wxString m_err;
};

} // namespace

TEST_F(PatchrunnerRun, ReplacesTheFileKeepingItsPermissions)
{
    m_folder.WriteFile("Reelkeep", "old");
    ::chmod(m_folder.File("Reelkeep").fn_str(), 0751);
    m_folder.WriteFile("download/Reelkeep.new", "new program");

    // The -new path is absolute and sits in a subfolder, while -old is relative to the working
    // folder; an empty -exe value means no program is started after the replacement.
    ASSERT_EQ(Run({"-old", "Reelkeep", "-new", m_folder.File("download/Reelkeep.new"), "-exe", ""}),
              0)
        << m_err;
    EXPECT_EQ(ReadFileBytes("Reelkeep"), "new program");
    EXPECT_EQ(ModeOf("Reelkeep"), 0751);
    wxArrayString left;
    // The ".*" spec is a wildcard, so only names that start with a dot are listed, which is the
    // form the updater's temporary files take; without wxDIR_DIRS the listing stays in the top
    // folder, so an empty result means no temporary file was left.
    wxDir::GetAllFiles(m_folder.Path(), &left, ".*", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(left, wxArrayString());
}

// The temporary file of a run that was killed stayed beside the program for ever.
TEST_F(PatchrunnerRun, RemovesStaleTemporaryFilesOfKilledRunsOnly)
{
    m_folder.WriteFile("Reelkeep", "old");
    m_folder.WriteFile("Reelkeep.new", "new");
    // Backdated by 600 seconds so these files look left over from earlier runs; the Young1 file
    // written afterwards keeps the current time.
    const time_t old = ::time(nullptr) - 600;
    const utimbuf times{old, old};
    // Only the one with suffix Ab12Cd is expected to go: the locked one, the one whose suffix is
    // notes.txt, and the one for another target all appear in the expected list.
    for (const char* name : {".Reelkeep.replacing-Ab12Cd", ".Reelkeep.replacing-Locked",
                             ".Reelkeep.replacing-notes.txt", ".Other.replacing-Ab12Cd"}) {
        m_folder.WriteFile(name, "half a file");
        ASSERT_EQ(::utime(m_folder.File(name).fn_str(), &times), 0);
    }
    m_folder.WriteFile(".Reelkeep.replacing-Young1", "just made by another run");
    // Another run still writing its temporary file holds a lock on it.
    const int locked = ::open(m_folder.File(".Reelkeep.replacing-Locked").fn_str(), O_RDONLY);
    // The exclusive lock is held for the whole run and released only when the descriptor is closed
    // after Run returns.
    ASSERT_EQ(::flock(locked, LOCK_EX), 0);

    ASSERT_EQ(Run({"-old", "Reelkeep", "-new", "Reelkeep.new", "-exe", ""}), 0) << m_err;
    ::close(locked);
    EXPECT_EQ(ReadFileBytes("Reelkeep"), "new");
    wxArrayString left;
    wxDir::GetAllFiles(m_folder.Path(), &left, ".*", wxDIR_FILES | wxDIR_HIDDEN);
    // Sorted so the check does not depend on directory order; the expected list is written in
    // sorted order.
    left.Sort();
    EXPECT_EQ(left,
              Strings({m_folder.File(".Other.replacing-Ab12Cd"),
                       m_folder.File(".Reelkeep.replacing-Locked"),
                       m_folder.File(".Reelkeep.replacing-Young1"),
                       m_folder.File(".Reelkeep.replacing-notes.txt")}));
}

TEST_F(PatchrunnerRun, MakesMissingFoldersForANewFile)
{
    m_folder.WriteFile("tool.new", "tool");
    // Neither cores nor cores/sub exists and there is no old file, so both folder levels must be
    // made before the file is written.
    ASSERT_EQ(Run({"-old", "cores/sub/tool", "-new", "tool.new", "-exe", ""}), 0) << m_err;
    EXPECT_EQ(ReadFileBytes("cores/sub/tool"), "tool");
}

TEST_F(PatchrunnerRun, StartsTheProgramAfterward)
{
    m_folder.WriteFile("Reelkeep", "old");
    ::chmod(m_folder.File("Reelkeep").fn_str(), 0755);
    // The new file is a shell script that writes started.txt into the working folder; it can only
    // be run if the old file's 0755 mode carries over to it.
    m_folder.WriteFile("Reelkeep.new", "#!/bin/sh\necho started > started.txt\n");
    ASSERT_EQ(Run({"-old", "Reelkeep", "-new", "Reelkeep.new", "-exe", "Reelkeep"}), 0) << m_err;
    // The program runs on its own, after Patchrunner.
    PumpUntil([] { return ReadFileBytes("started.txt") == "started\n"; });
    EXPECT_EQ(ReadFileBytes("started.txt"), "started\n");
}

TEST_F(PatchrunnerRun, FailuresLeaveTheOldFile)
{
    m_folder.WriteFile("app", "old");
    // Each case gives a label for SCOPED_TRACE, the arguments, and the exit code to expect: 1 for
    // an argument error, 2 when the download is missing.
    const struct {
        const char* what;
        std::vector<wxString> args;
        long code;
    } cases[] = {
        {"no -new", {"-old", "app"}, 1},
        {"unknown option", {"-old", "app", "-new", "x", "-force", "1"}, 1},
        {"option without value", {"-old", "app", "-new"}, 1},
        {"download missing", {"-old", "app", "-new", "missing.new", "-exe", ""}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run(c.args), c.code) << m_err;
        // The same old file is checked after every case, so any case that touched it would also
        // show up in the cases after it.
        EXPECT_EQ(ReadFileBytes("app"), "old");
    }
}
