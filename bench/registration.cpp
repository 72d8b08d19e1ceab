// Speed of registration: 500 small clips in ten watch folders through the main window's
// UpdateCheck, beside 500 bare "ffmpeg -i" runs of the same files back to back, and the
// second pass over all of them once every file is registered (it probes nothing).
// Beside both, the media probe alone on the same files: the registration's own share
// (fingerprint, store, yields, progress texts) is what it takes beyond the probes.
// Folder by folder, the three take turns in which goes first, so that changes of the
// machine's load fall on all three alike.
//
//   xvfb-run -a build/bench/bench_registration
//
// It needs a display (the real main window) and the program folder (the program_folder
// target). It works in a profile of its own under /tmp, removed at the end.
#include "DbAccessor.h"
#include "MainIds.h"
#include "MessageBox.h"
#include "VideoInfoProcess.h"
#include "frmmain.h"

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

extern char** environ;

namespace {

const int kClipCount = 500;
const int kFolderCount = 10;
const double kOverheadLimit = 0.10; // of the probes' time
const double kSecondPassLimit = 1.0; // seconds

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

wxString ProgramFolder() { return wxString::FromUTF8(REELKEEP_PROGRAM_DIR); }
wxString Ffmpeg() { return ProgramFolder() + "/cores/ffmpeg"; }

// Runs argv with every standard stream on /dev/null; true when it exited with 0.
bool RunQuietly(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
        WEXITSTATUS(status) == 0;
}

// One ffmpeg run cuts a 500-second test picture with sound into 500 clips of a second
// (160x120, H.264 and AAC), each with content of its own.
bool MakeClips(const wxString& folder)
{
    const std::string ffmpeg = Ffmpeg().ToStdString();
    const std::string pattern = (folder + "/clip %03d.mp4").ToStdString();
    const std::string seconds = std::to_string(kClipCount);
    RunQuietly({ffmpeg,
                "-nostdin",
                "-y",
                "-f",
                "lavfi",
                "-i",
                "testsrc=duration=" + seconds + ":size=160x120:rate=10",
                "-f",
                "lavfi",
                "-i",
                "sine=frequency=300:duration=" + seconds,
                "-c:v",
                "libx264",
                "-preset",
                "ultrafast",
                "-pix_fmt",
                "yuv420p",
                "-g",
                "10",
                "-c:a",
                "aac",
                "-f",
                "segment",
                "-segment_time",
                "1",
                "-reset_timestamps",
                "1",
                pattern});
    wxArrayString clips;
    wxDir::GetAllFiles(folder, &clips, "*.mp4", wxDIR_FILES);
    return clips.size() == size_t(kClipCount);
}

double BareProbes(const wxArrayString& clips)
{
    const std::string ffmpeg = Ffmpeg().ToStdString();
    const Clock::time_point start = Clock::now();
    for (const wxString& clip : clips) {
        // ffmpeg -i without an output exits with 1 after its report.
        RunQuietly({ffmpeg, "-i", clip.ToStdString(wxConvUTF8)});
    }
    return SecondsSince(start);
}

// Lets the windows handle their events for about ms milliseconds.
double Probes(const wxArrayString& clips)
{
    const Clock::time_point start = Clock::now();
    for (const wxString& clip : clips) {
        MovieRec rec;
        VideoInfoProcess::GetVideoInfoFromFile(clip, rec, ProgramFolder());
    }
    return SecondsSince(start);
}

void Pump(int ms)
{
    for (const Clock::time_point start = Clock::now(); SecondsSince(start) * 1000 < ms;) {
        wxYieldIfNeeded();
        wxMilliSleep(5);
    }
}

// One registration of the folder as the watch-folder window's command makes it; a
// thumbnail run that it starts is stopped, so that only registration is timed.
double Registration(frmMain* window, const wxString& folder)
{
    window->DisableGUIforProcessRunning(true);
    const Clock::time_point start = Clock::now();
    window->UpdateCheck(folder);
    const double seconds = SecondsSince(start);
    wxCommandEvent stop(wxEVT_BUTTON, ID_BUTTON_STOP);
    stop.SetEventObject(window->m_stop_button);
    window->m_stop_button->ProcessWindowEvent(stop);
    Pump(200);
    return seconds;
}

int MovieRows(frmMain* window)
{
    MovieRecList rows;
    window->m_db->SelectFromMovie(rows, "", "", SortMovie::SORT_NONE, 1, "", true);
    return static_cast<int>(rows.GetCount());
}

class BenchApp : public wxApp {
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }
};

// The clips of folder k: every kFolderCount-th clip, moved into a folder of its own.
wxArrayString SplitIntoFolders(const wxString& source, const wxString& root,
                               std::vector<wxString>& folders)
{
    wxArrayString clips;
    wxDir::GetAllFiles(source, &clips, wxEmptyString, wxDIR_FILES);
    clips.Sort();
    wxArrayString moved;
    for (int k = 0; k < kFolderCount; ++k) {
        folders.push_back(wxString::Format("%s/Folder %02d/", root, k));
        wxFileName::Mkdir(folders.back(), 0755, wxPATH_MKDIR_FULL);
    }
    for (size_t i = 0; i < clips.size(); ++i) {
        const wxString target = folders[i % kFolderCount] + wxFileName(clips[i]).GetFullName();
        wxRenameFile(clips[i], target);
        moved.Add(target);
    }
    return moved;
}

bool Run(const wxString& profile)
{
    const wxString made = profile + "/made";
    wxFileName::Mkdir(made, 0755, wxPATH_MKDIR_FULL);
    if (!MakeClips(made)) {
        std::fprintf(stderr, "cannot make the clips with %s\n", Ffmpeg().utf8_str().data());
        return false;
    }
    std::vector<wxString> folders;
    SplitIntoFolders(made, profile + "/Videos", folders);

    wxSetWorkingDirectory(ProgramFolder());
    frmMain* window = new frmMain(nullptr, ID_FRMMAIN, _("Clipfolio"), wxDefaultPosition,
                                  wxSize(1000, 600), wxDEFAULT_FRAME_STYLE & ~wxCLIP_CHILDREN);
    window->Show();
    g_update_timer->Stop(); // no new-file check in the middle of the timing
    Pump(300);
    for (const wxString& folder : folders) {
        WatchRec rec;
        rec.m_dir = folder;
        rec.m_auto = rec.m_watch = "1";
        rec.m_sub = "0";
        window->m_db->InsertIntoWatchRec(rec);
    }
    window->m_db->SelectFromWatch(window->m_watch_list);

    double bare = 0;
    double probes = 0;
    double first = 0;
    for (int k = 0; k < kFolderCount; ++k) {
        wxArrayString clips;
        wxDir::GetAllFiles(folders[k], &clips, wxEmptyString, wxDIR_FILES);
        for (int turn = 0; turn < 3; ++turn) {
            switch ((k + turn) % 3) {
            case 0:
                bare += BareProbes(clips);
                break;
            case 1:
                probes += Probes(clips);
                break;
            default:
                first += Registration(window, folders[k]);
            }
        }
    }
    const int registered = MovieRows(window);
    const double second = Registration(window, wxEmptyString);
    window->Destroy();
    Pump(300);

    const double overBare = (first - bare) / bare;
    const double own = (first - probes) / probes;
    std::printf("%d clips in %d watch folders\n", kClipCount, kFolderCount);
    std::printf("bare ffmpeg -i: %.2f s, %.1f ms a file\n", bare, bare * 1000 / kClipCount);
    std::printf("media probe alone: %.2f s, %.1f ms a file\n", probes, probes * 1000 / kClipCount);
    std::printf("UpdateCheck, first pass: %.2f s, %.1f ms a file; %d rows; %+.1f %% over the bare "
                "runs, %+.1f %% over the probes (limit %.0f %%)\n",
                first, first * 1000 / kClipCount, registered, overBare * 100, own * 100,
                kOverheadLimit * 100);
    std::printf("UpdateCheck of every watch folder, second pass (everything registered): %.3f s "
                "(limit %.1f s)\n",
                second, kSecondPassLimit);
    return registered == kClipCount && own < kOverheadLimit && second < kSecondPassLimit;
}

} // namespace

int main(int argc, char** argv)
{
    char pattern[] = "/tmp/reelkeep-bench-register-XXXXXX";
    if (!::mkdtemp(pattern))
        return 2;
    const wxString profile = wxString::FromUTF8(pattern);
    // A profile of its own: documents, settings and the private folder stay in it.
    wxFileName::Mkdir(profile + "/.config", 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(profile + "/Documents", 0755, wxPATH_MKDIR_FULL);
    std::ofstream((profile + "/.config/user-dirs.dirs").utf8_str().data())
        << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
    wxSetEnv("HOME", profile);
    wxSetEnv("XDG_CONFIG_HOME", profile + "/.config");

    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    delete wxLog::SetActiveTarget(new wxLogStderr);
    SetMessageBoxHook([](const wxString&, const wxString&, long style, wxWindow*) {
        return (style & wxYES_NO) ? wxNO : wxOK;
    });
    bool ok;
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator activate(&loop);
        ok = Run(profile);
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    wxFileName::Rmdir(profile, wxPATH_RMDIR_RECURSIVE);
    return ok ? 0 : 1;
}
