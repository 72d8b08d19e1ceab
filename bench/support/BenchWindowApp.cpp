// Profile and application of the benchmarks that run the main window.
#include "BenchWindowApp.h"

#include "DbAccessor.h"
#include "MainIds.h"
#include "MessageBox.h"
#include "frmmain.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// OnInit registers the image handlers and nothing else, so the benchmark itself builds whatever
// windows it needs.
class BenchApp : public wxApp {
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }
};

} // namespace

wxString MakeBenchProfile(const char* prefix)
{
    // mkdtemp rewrites the XXXXXX in place, so it is handed the string's own writable buffer. A
    // null return means no folder was made.
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    if (!::mkdtemp(&pattern[0]))
        return wxString();
    const wxString profile = wxString::FromUTF8(pattern.c_str());
    // Documents, settings and the private folder stay in it.
    wxFileName::Mkdir(profile + "/.config", 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(profile + "/Documents", 0755, wxPATH_MKDIR_FULL);
    // The temporary ofstream is flushed and closed at the end of this statement, before HOME is
    // changed.
    std::ofstream((profile + "/.config/user-dirs.dirs").utf8_str().data())
        << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
    wxSetEnv("HOME", profile);
    wxSetEnv("XDG_CONFIG_HOME", profile + "/.config");
    return profile;
}

int RunInBenchApp(int argc, char** argv, const std::function<bool()>& body)
{
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    // SetActiveTarget returns the previous log target, which is deleted here.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // Any question with Yes and No gets No and every other box gets OK, so no dialog waits for a
    // user during a timing.
    SetMessageBoxHook([](const wxString&, const wxString&, long style, wxWindow*) {
        return (style & wxYES_NO) ? wxNO : wxOK;
    });
    bool ok;
    {
        // The loop has a scope of its own, so it is deactivated and destroyed before OnExit and
        // wxEntryCleanup run.
        wxGUIEventLoop loop;
        wxEventLoopActivator activate(&loop);
        ok = body();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return ok ? 0 : 1;
}

frmMain* OpenBenchWindow()
{
    // The working folder is set before the window is constructed.
    wxSetWorkingDirectory(wxString::FromUTF8(REELKEEP_PROGRAM_DIR));
    auto* window = new frmMain(nullptr, ID_FRMMAIN, _("Clipfolio"), wxDefaultPosition,
                               wxSize(1000, 600), wxDEFAULT_FRAME_STYLE & ~wxCLIP_CHILDREN);
    window->Show();
    g_update_timer->Stop();
    return window;
}

void AddBenchWatchFolders(frmMain* window, const std::vector<wxString>& folders)
{
    for (const wxString& folder : folders) {
        WatchRec rec;
        rec.m_dir = folder;
        rec.m_auto = rec.m_watch = "1";
        rec.m_sub = "0";
        window->m_db->InsertIntoWatchRec(rec);
    }
    // The watch list is reread from the database, so the window's m_watch_list holds the rows
    // inserted above.
    window->m_db->SelectFromWatch(window->m_watch_list);
}
