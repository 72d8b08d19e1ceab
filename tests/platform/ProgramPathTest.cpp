// Program paths of the settings resolve onto this system's programs.
#include "ProgramPath.h"
#include "TempFolder.h"
#include "TextPrinter.h"
#include "WorkingFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/filefn.h>
#include <wx/utils.h>

using namespace platform;

namespace {

// Writes a shell script that exits 0 and gives it mode 0755, so the resolver sees it as a program.
// Returns the script's path.
wxString MakeExecutable(const TempFolder& dir, const wxString& name)
{
    wxString path = dir.WriteFile(name, "#!/bin/sh\nexit 0\n");
    ::chmod(path.fn_str(), 0755);
    return path;
}

} // namespace

TEST(ProgramPath, PathAsGivenThenWithoutExeThenBareNameOnPath)
{
    TempFolder prog("prog");
    MakeExecutable(prog, "cores/vlc/vlc.exe");
    MakeExecutable(prog, "cores/smplayer/smplayer");
    // Relative program paths below resolve against the prog folder.
    ScopedWorkingFolder here(prog.Path());

    EXPECT_EQ(ResolveProgram("cores/vlc/vlc.exe"), "cores/vlc/vlc.exe");
    // smplayer.exe does not exist but smplayer does, so the path comes back without ".exe".
    EXPECT_EQ(ResolveProgram("cores/smplayer/smplayer.exe"), "cores/smplayer/smplayer");
    // Not in the program folder: the system's program of that name.
    EXPECT_EQ(ResolveProgram("cores/sh.exe"), FindOnPath("sh"));
    EXPECT_FALSE(FindOnPath("sh").empty()) << "sh is not on PATH: " << wxGetenv("PATH");
    // Both spellings map to xdg-open, so this name is matched without regard to case.
    EXPECT_EQ(ResolveProgram("explorer.exe"), "xdg-open");
    EXPECT_EQ(ResolveProgram("EXPLORER.EXE"), "xdg-open");
    // When nothing matches, absolute and relative paths come back unchanged.
    EXPECT_EQ(ResolveProgram("/nowhere/player.exe"), "/nowhere/player.exe");
    EXPECT_EQ(ResolveProgram("cores/no-such-tool-here.exe"), "cores/no-such-tool-here.exe");
}

TEST(ProgramPath, NamesMatchWithOrWithoutExe)
{
    // Only the final name is compared; ".exe" is optional and case does not matter. The gmplayer
    // case shows that a name which merely ends in the wanted one does not match.
    struct Case {
        const char* path;
        const char* name;
        bool same;
    } cases[] = {
        {"/usr/bin/smplayer", "smplayer.exe", true},
        {"cores/smplayer/smplayer.exe", "smplayer.exe", true},
        {"C:/x/MPlayer.EXE", "mplayer.exe", true},
        {"/usr/bin/gmplayer", "mplayer.exe", false},
        {"/usr/bin/smplayer", "mplayer.exe", false},
        {"mplayer", "mplayer", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgramNameIs(c.path, c.name), c.same) << c.path << " vs " << c.name;
    EXPECT_EQ(ProgramBaseName("cores/vlc/vlc.exe"), "vlc");
}

TEST(ProgramPath, ExecutableFolderHoldsThisTest)
{
    wxString folder = ExecutableFolder();
    EXPECT_TRUE(wxDirExists(folder)) << folder;
    // No trailing slash, so callers append "/name".
    EXPECT_FALSE(folder.EndsWith("/")) << folder;
}
