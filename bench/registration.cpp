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
#include "BenchWindowApp.h"
#include "DbAccessor.h"
#include "MainIds.h"
#include "QuietRun.h"
#include "VideoInfoProcess.h"
#include "frmmain.h"

#include <wx/bmpbuttn.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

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

// One ffmpeg run cuts a 500-second test picture with sound into 500 clips of a second
// (160x120, H.264 and AAC), each with content of its own.
bool MakeClips(const wxString& folder)
{
    const std::string ffmpeg = Ffmpeg().ToStdString();
    const std::string pattern = (folder + "/clip %03d.mp4").ToStdString();
    CutTestClips(ffmpeg, pattern, kClipCount, 1, "160x120", 10, 10);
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

    frmMain* window = OpenBenchWindow();
    Pump(300);
    AddBenchWatchFolders(window, folders);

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
    const wxString profile = MakeBenchProfile("reelkeep-bench-register");
    if (profile.empty())
        return 2;
    const int code = RunInBenchApp(argc, argv, [&] { return Run(profile); });
    wxFileName::Rmdir(profile, wxPATH_RMDIR_RECURSIVE);
    return code;
}
