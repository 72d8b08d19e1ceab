// Speed of registration: 300 clips of two seconds in six containers (50 each of .mp4,
// .mkv, .avi, .mov, .ts and .flv, a watch folder each) registered by the main window's
// UpdateCheck of every watch folder, beside the same "ffmpeg -i" probes run by
// themselves one at a time and eight at a time. The three take turns in which goes
// first, round by round, so that changes of the machine's load fall on all alike; the
// medians of the rounds count. Then a closer look at one probe a file: ffmpeg alone,
// the probe on the event loop's thread (letting the windows work while it waits) and
// the probe as the pool's threads run it, file by file in turning order.
//
//   xvfb-run -a build/bench/bench_registration
//
// It needs a display (the real main window) and the program folder (the program_folder
// target). It works in a profile of its own under /tmp, removed at the end.
// REGISTRATION_BENCH_ROUNDS (default 3) sets the rounds.
#include "BenchWindowApp.h"
#include "DbAccessor.h"
#include "MainIds.h"
#include "QuietRun.h"
#include "VideoInfoProcess.h"
#include "frmmain.h"

#include <wx/bmpbuttn.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

const char* const kContainers[] = {"mp4", "mkv", "avi", "mov", "ts", "flv"};
const int kClipsPerContainer = 50;
const int kClipCount = 6 * kClipsPerContainer;
const int kParallel = 8;
const double kRatioLimit = 1.5; // of the probes eight at a time
const int kDetailFiles = 60;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

wxString ProgramFolder() { return wxString::FromUTF8(REELKEEP_PROGRAM_DIR); }
wxString Ffmpeg() { return ProgramFolder() + "/cores/ffmpeg"; }

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One ffmpeg run a container cuts a test picture with sound into clips of two seconds
// (160x120, H.264 and AAC), each in its own watch folder.
bool MakeClips(const wxString& root, std::vector<wxString>& folders, wxArrayString& clips)
{
    const std::string ffmpeg = Ffmpeg().ToStdString();
    for (const char* ext : kContainers) {
        const wxString folder = wxString::Format("%s/%s/", root, ext);
        wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
        folders.push_back(folder);
        const std::string pattern = (folder + "clip %02d." + ext).ToStdString();
        CutTestClips(ffmpeg, pattern, kClipsPerContainer, 2, "160x120", 10, 10);
        wxArrayString made;
        wxDir::GetAllFiles(folder, &made, wxEmptyString, wxDIR_FILES);
        made.Sort();
        if (made.size() != size_t(kClipsPerContainer)) {
            std::fprintf(stderr, "%s: %zu clips made\n", ext, made.size());
            return false;
        }
        for (const wxString& clip : made)
            clips.Add(clip);
    }
    return true;
}

void BareProbe(const std::string& ffmpeg, const wxString& clip)
{
    // ffmpeg -i without an output exits with 1 after its report.
    RunQuietly({ffmpeg, "-i", clip.ToStdString(wxConvUTF8)});
}

double ProbesAtATime(const wxArrayString& clips, int parallel)
{
    const std::string ffmpeg = Ffmpeg().ToStdString();
    std::atomic<size_t> next{0};
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < parallel; ++t) {
        threads.emplace_back([&] {
            for (size_t i = next++; i < clips.size(); i = next++)
                BareProbe(ffmpeg, clips[i]);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    return SecondsSince(start);
}

void Pump(int ms)
{
    for (const Clock::time_point start = Clock::now(); SecondsSince(start) * 1000 < ms;) {
        wxYieldIfNeeded();
        wxMilliSleep(5);
    }
}

int MovieRows(frmMain* window)
{
    MovieRecList rows;
    window->m_db->SelectFromMovie(rows, "", "", SortMovie::SORT_NONE, 1, "", true);
    return static_cast<int>(rows.GetCount());
}

// One registration of every watch folder as the watch-folder window's command makes
// it, from a catalogue without rows; the thumbnail run that it starts is stopped, so
// that only registration is timed.
double Registration(frmMain* window, int* rows)
{
    window->m_db->UpdateMovie("DELETE FROM MOVIE");
    window->DisableGUIforProcessRunning(true);
    const Clock::time_point start = Clock::now();
    window->UpdateCheck(wxEmptyString);
    const double seconds = SecondsSince(start);
    wxCommandEvent stop(wxEVT_BUTTON, ID_BUTTON_STOP);
    stop.SetEventObject(window->m_stop_button);
    window->m_stop_button->ProcessWindowEvent(stop);
    Pump(200);
    *rows = MovieRows(window);
    return seconds;
}

// Per file, in turning order: ffmpeg alone, the probe on this (the event loop's)
// thread, and the probe as a pool thread runs it (waiting without the event loop).
void ProbeDetail(const wxArrayString& clips)
{
    const std::string ffmpeg = Ffmpeg().ToStdString();
    const std::atomic<bool> never{false};
    double bare = 0, onLoop = 0, offLoop = 0;
    int files = 0;
    for (size_t i = 0; i < clips.size() && files < kDetailFiles;
         i += kClipsPerContainer / (kDetailFiles / 6), ++files) {
        for (int turn = 0; turn < 3; ++turn) {
            MovieRec rec;
            const Clock::time_point start = Clock::now();
            switch ((files + turn) % 3) {
            case 0:
                BareProbe(ffmpeg, clips[i]);
                bare += SecondsSince(start);
                break;
            case 1:
                VideoInfoProcess::GetVideoInfoFromFile(clips[i], rec, ProgramFolder());
                onLoop += SecondsSince(start);
                break;
            default:
                VideoInfoProcess::GetVideoInfoFromFile(clips[i], rec, ProgramFolder(), never);
                offLoop += SecondsSince(start);
            }
        }
    }
    std::printf("one probe a file, %d files: ffmpeg alone %.1f ms, the probe on the event "
                "loop's thread %.1f ms (%+.1f ms), the probe as the pool runs it %.1f ms "
                "(%+.1f ms)\n",
                files, bare * 1000 / files, onLoop * 1000 / files, (onLoop - bare) * 1000 / files,
                offLoop * 1000 / files, (offLoop - bare) * 1000 / files);
}

bool Run(const wxString& profile)
{
    std::vector<wxString> folders;
    wxArrayString clips;
    if (!MakeClips(profile + "/Videos", folders, clips)) {
        std::fprintf(stderr, "cannot make the clips with %s\n", Ffmpeg().utf8_str().data());
        return false;
    }
    frmMain* window = OpenBenchWindow();
    Pump(300);
    AddBenchWatchFolders(window, folders);

    const char* roundsText = std::getenv("REGISTRATION_BENCH_ROUNDS");
    const int rounds = std::max(1, roundsText ? std::atoi(roundsText) : 3);
    std::vector<double> one, parallel, registration;
    bool allRows = true;
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 3; ++turn) {
            switch ((round + turn) % 3) {
            case 0:
                one.push_back(ProbesAtATime(clips, 1));
                break;
            case 1:
                parallel.push_back(ProbesAtATime(clips, kParallel));
                break;
            default: {
                int rows = 0;
                registration.push_back(Registration(window, &rows));
                allRows = allRows && rows == kClipCount;
            }
            }
        }
        std::printf("round %d: one at a time %.2f s, %d at a time %.2f s, registration %.2f s\n",
                    round + 1, one.back(), kParallel, parallel.back(), registration.back());
        std::fflush(stdout);
    }
    ProbeDetail(clips);
    window->Destroy();
    Pump(300);

    const double ratio = Median(registration) / Median(parallel);
    std::printf("%d clips in %zu containers, medians of %d rounds: ffmpeg -i one at a time "
                "%.2f s, %d at a time %.2f s; UpdateCheck of every watch folder %.2f s "
                "(%.2fx the probes %d at a time, limit %.1fx; %.2fx one at a time)%s\n",
                kClipCount, folders.size(), rounds, Median(one), kParallel, Median(parallel),
                Median(registration), ratio, kParallel, kRatioLimit,
                Median(registration) / Median(one), allRows ? "" : "; ROWS MISSING");
    return allRows && ratio <= kRatioLimit;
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
