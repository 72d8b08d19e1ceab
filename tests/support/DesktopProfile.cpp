// User profiles for tests that start the program or its main window.
#include "DesktopProfile.h"

#include <wx/filename.h>

#include <fstream>

bool MakeDesktopProfile(const wxString& home)
{
    // Removing an existing home first keeps files of an earlier profile out of the new one.
    if (wxDirExists(home))
        wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    bool made = wxFileName::Mkdir(home + "/.config", 0700, wxPATH_MKDIR_FULL);
    made = wxFileName::Mkdir(home + "/Documents", 0755, wxPATH_MKDIR_FULL) && made;
    made = wxFileName::Mkdir(home + "/Videos", 0755, wxPATH_MKDIR_FULL) && made;
    std::ofstream dirs((home + "/.config/user-dirs.dirs").utf8_str().data());
    dirs << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_VIDEOS_DIR=\"$HOME/Videos\"\n";
    dirs.close();
    // Each Mkdir result is folded into made, so one failed folder makes the result false; good()
    // after close also catches a failed open or write of user-dirs.dirs.
    return made && dirs.good();
}
