// The shell folders come from the desktop's user-dirs.dirs.
#include "ShellFolders.h"
#include "TempFolder.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

using platform::ShellFolder;

namespace {

// Points XDG_CONFIG_HOME at ~/.config and overwrites user-dirs.dirs there ("w" mode). wxFFile
// closes the file when f goes out of scope, so the text is complete before ShellFolder reads it.
void WriteUserDirs(const std::string& text)
{
    wxString config = wxGetHomeDir() + "/.config";
    wxSetEnv("XDG_CONFIG_HOME", config);
    wxFileName::Mkdir(config, 0700, wxPATH_MKDIR_FULL);
    wxFFile f(config + "/user-dirs.dirs", "w");
    f.Write(text.data(), text.size());
}

} // namespace

TEST(ShellFolders, ConfiguredFoldersThatExist)
{
    const wxString home = wxGetHomeDir();
    // The folders are created first, since only configured folders that exist are returned.
    wxFileName::Mkdir(home + "/Dokumente", 0755, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(home + "/Filme mit Leerzeichen", 0755, wxPATH_MKDIR_FULL);
    WriteUserDirs("# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_VIDEOS_DIR=\"$HOME/Filme "
                  "mit Leerzeichen/\"\n");
    EXPECT_EQ(ShellFolder("Personal"), home + "/Dokumente");
    // The configured trailing slash does not appear in the result.
    EXPECT_EQ(ShellFolder("My Video"), home + "/Filme mit Leerzeichen");
    // Desktop is not configured here, so the result is empty.
    EXPECT_EQ(ShellFolder("Desktop"), "");
}

TEST(ShellFolders, MissingVideosFolderIsEmptyNeverHome)
{
    const wxString home = wxGetHomeDir();
    // A videos folder that is the home folder itself counts as missing, so the result is empty.
    WriteUserDirs("XDG_VIDEOS_DIR=\"$HOME/\"\nXDG_DOCUMENTS_DIR=\"$HOME/absent\"\n");
    EXPECT_EQ(ShellFolder("My Video"), "");
    WriteUserDirs("XDG_VIDEOS_DIR=\"$HOME/absent\"\n");
    EXPECT_EQ(ShellFolder("My Video"), "");
    WriteUserDirs("");
    // An empty configuration also leaves the videos folder empty.
    EXPECT_EQ(ShellFolder("My Video"), "");
    // Documents fall back to ~/Documents when it exists, else to the home folder.
    wxString personal = ShellFolder("Personal");
    EXPECT_TRUE(personal == home || personal == home + "/Documents") << personal;
}
