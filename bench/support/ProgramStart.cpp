// Timed starts of the real program.
#include "ProgramStart.h"

#include "ChildProcess.h"
#include "clipfolioapp.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

const char kStartProgramSwitch[] = "--start-program";

namespace {

// The child prints this value and the parent subtracts its own reading, so both must read the same
// steady clock on one machine.
long long MonotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The application as the program runs it, ending its loop at the first idle moment
// with the main window on the screen.
class TimedStartApp : public ClipfolioApp {
public:
    bool OnInit() override
    {
        // When the program's own start fails, no idle handler is bound and the application ends.
        if (!ClipfolioApp::OnInit())
            return false;
        Bind(wxEVT_IDLE, &TimedStartApp::OnIdleTime, this);
        return true;
    }

private:
    void OnIdleTime(wxIdleEvent& event)
    {
        // Skip lets the other idle handlers run as well.
        event.Skip();
        wxWindow* top = GetTopWindow();
        // Idle events keep coming. m_reported limits the report to the first one, and
        // IsShownOnScreen also requires the window to be actually displayed.
        if (m_reported || !top || !top->IsShownOnScreen())
            return;
        m_reported = true;
        std::printf("ready %lld\n", MonotonicNs());
        std::fflush(stdout);
        // Ending the main loop lets wxEntry return, which ends the child that the parent is
        // waiting for.
        ExitMainLoop();
    }

    bool m_reported = false;
};

} // namespace

int RunProgramForTimedStart(int argc, char** argv)
{
    // The instance must be set before wxEntry, or wxEntry would not create TimedStartApp.
    wxApp::SetInstance(new TimedStartApp);
    return wxEntry(argc, argv);
}

wxString MakeStartHome(const wxString& folder)
{
    wxFileName::Mkdir(folder + "/.config", 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(folder + "/Documents", 0755, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(folder + "/Videos", 0755, wxPATH_MKDIR_FULL);
    std::ofstream dirs((folder + "/.config/user-dirs.dirs").utf8_str().data());
    dirs << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_VIDEOS_DIR=\"$HOME/Videos\"\n";
    return folder;
}

wxString MakeStartProgramFolder(const wxString& folder, const char* programName)
{
    const wxString built = wxString::FromUTF8(REELKEEP_PROGRAM_DIR);
    wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
    // Each entry of the built folder is symlinked rather than copied. An entry whose name already
    // exists makes symlink fail, and the result is then empty.
    wxDir dir(built);
    wxString name;
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name)) {
        if (symlink((built + "/" + name).utf8_str().data(),
                    (folder + "/" + name).utf8_str().data()))
            return wxString();
    }
    // The running executable itself is copied, not linked, under programName and made executable.
    const wxString self = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetFullPath();
    const wxString copy = folder + "/" + programName;
    if (!wxCopyFile(self, copy) || chmod(copy.utf8_str().data(), 0755) != 0)
        return wxString();
    return copy;
}

double TimedProgramStart(const wxString& program, const wxString& home)
{
    // These variables stay set in this process after the call and are inherited by the child.
    wxSetEnv("HOME", home);
    wxSetEnv("XDG_CONFIG_HOME", home + "/.config");
    wxArrayString argv;
    argv.Add(program);
    argv.Add(kStartProgramSwitch);
    platform::ChildOptions options;
    options.captureOutput = true;
    platform::ChildProcess child;
    // The clock is read before Start, so the time includes creating the process.
    const long long started = MonotonicNs();
    if (!child.Start(argv, options))
        return -1;
    const int code = child.Wait();
    const std::string out = child.Take(platform::ChildStream::Output);
    const size_t at = out.find("ready ");
    if (code != 0 || at == std::string::npos)
        return -1;
    // 6 is the length of "ready ". With started at 5,000,000,000 ns and a printed 5,850,000,000,
    // the result is 850 ms.
    return (std::atoll(out.c_str() + at + 6) - started) / 1e6;
}
