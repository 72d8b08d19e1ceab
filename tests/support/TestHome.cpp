// Fresh home folder per test program.
#include "TestHome.h"

#include <wx/filename.h>
#include <wx/utils.h>

void PrepareTestHome()
{
    wxString home, testHome;
    if (!wxGetEnv("HOME", &home) || home.empty())
        return;
    // The home folder is removed only when the runner set REELKEEP_TEST_HOME equal to HOME and the
    // path holds "test-homes".
    if (wxGetEnv("REELKEEP_TEST_HOME", &testHome) && testHome == home &&
        home.Contains("test-homes"))
        wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    // Makes the folder again, private to the user (0700).
    wxFileName::Mkdir(home, 0700, wxPATH_MKDIR_FULL);
}
