// Speed of the thumbnail queue: 50 registered clips whose thumbnails are missing, made by
// the main window's queue (CreateThumbStart until "Completed"), beside the same 50
// Framepick runs one after another from a shell loop. The window's overhead is what its
// run takes beyond the loop's; the goal is under 5 %.
//
//   xvfb-run -a build/bench/bench_thumbnails
//
// It needs a display (the real main window) and the program folder (the program_folder
// target). The loop runs the argument vectors the window builds, and writes the info
// file before each run as the window does (the tool reads it); the output folders are
// made before the loop's timing starts. Both sides run the program folder's
// cores/Framepick with method 0 (mplayer), the window's default. The two take turns in
// which goes first, round after round, so that changes of the machine's load fall on
// both alike; thumbnails are deleted between runs, outside the timing. It works in a
// profile of its own under /tmp, removed at the end. THUMBNAILS_BENCH_ROUNDS (default
// 3) sets the rounds.
#include "BenchWindowApp.h"
#include "CreateThumbProcess.h"
#include "DataRecordParser.h"
#include "DbAccessor.h"
#include "MainIds.h"
#include "QuietRun.h"
#include "TempDir.h"
#include "ThumbJob.h"
#include "frmconfig.h"
#include "frmmain.h"

#include <wx/bmpbuttn.h>
#include <wx/dir.h>
#include <wx/dirctrl.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

namespace {

const int kClipCount = 50;
const int kClipSeconds = 10;
const double kOverheadLimit = 0.05; // of the shell loop's time

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

wxString ProgramFolder() { return wxString::FromUTF8(REELKEEP_PROGRAM_DIR); }

// One ffmpeg run cuts a test picture with sound into 50 clips of 10 seconds (320x240,
// H.264 and AAC), each with content of its own.
bool MakeClips(const wxString& folder)
{
    CutTestClips((ProgramFolder() + "/cores/ffmpeg").ToStdString(),
                 (folder + "/clip %02d.mp4").ToStdString(), kClipCount, kClipSeconds, "320x240", 25,
                 50);
    wxArrayString clips;
    wxDir::GetAllFiles(folder, &clips, "*.mp4", wxDIR_FILES);
    return clips.size() == size_t(kClipCount);
}

// Runs the event loop until done() holds: looked at every 50 ms, and as soon as the
// window has handled a process end.
void RunLoopUntil(const std::function<bool()>& done, wxWindow* window = nullptr)
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    bool exiting = false;
    const auto check = [&] {
        if (!exiting && done()) {
            exiting = true;
            loop->Exit();
        }
    };
    wxEvtHandler watcher; // its calls still pending go with it
    wxTimer timer(&watcher);
    watcher.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { check(); });
    const auto onEnd = [&](wxProcessEvent& event) {
        event.Skip();
        watcher.CallAfter(check);
    };
    if (window)
        window->Bind(wxEVT_END_PROCESS, onEnd);
    timer.Start(50);
    loop->Run();
    timer.Stop();
    if (window)
        window->Unbind(wxEVT_END_PROCESS, onEnd);
}

bool QueueIdle(frmMain* window)
{
    return !window->m_current_item && window->m_running_procs.empty() &&
        !window->m_thumb_gate.ProcessAlive();
}

// Registers the folder as the watch-folder window's command does; the thumbnail run that
// it starts is stopped.
void Register(frmMain* window, const wxString& folder)
{
    window->DisableGUIforProcessRunning(true);
    window->UpdateCheck(folder);
    wxCommandEvent stop(wxEVT_BUTTON, ID_BUTTON_STOP);
    stop.SetEventObject(window->m_stop_button);
    window->m_stop_button->ProcessWindowEvent(stop);
    RunLoopUntil([window] { return QueueIdle(window); });
}

// The queue's jobs as the window builds them: every catalogued movie of the folder.
std::vector<ThumbJob> Jobs(frmMain* window, const wxString& folder)
{
    MovieRecList rows;
    window->m_db->SelectFromMovie(rows, folder, "", SortMovie::SORT_NONE, 0, "", false);
    std::vector<ThumbJob> jobs;
    for (auto node = rows.GetFirst(); node; node = node->GetNext())
        jobs.push_back(ThumbJob::FromRecord(*node->GetData(), DataRecordParser::m_style_movie,
                                            window->m_frm_config->GetThumbDir(),
                                            window->m_startup_dir, 0));
    return jobs;
}

std::string ShellQuoted(const wxString& text)
{
    std::string quoted = "'";
    for (char c : std::string(text.utf8_str().data()))
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The shell loop: for each job the info file, then the tool's own argument vector.
std::string LoopScript(const std::vector<ThumbJob>& jobs)
{
    const std::string info = ShellQuoted(TempDir() + kInfoFileName);
    std::string script;
    for (const ThumbJob& job : jobs) {
        script += "printf '%s\\r\\n' " + ShellQuoted(job.OutputDir()) + " " +
            ShellQuoted(job.MoviePath()) + " > " + info + "\n";
        for (const wxString& arg : job.Arguments())
            script += ShellQuoted(arg) + " ";
        script += ">/dev/null 2>&1\n";
    }
    return script;
}

int CompleteStrips(const std::vector<ThumbJob>& jobs)
{
    return static_cast<int>(
        std::count_if(jobs.begin(), jobs.end(), [](const ThumbJob& j) { return j.IsComplete(); }));
}

void DeleteThumbnails(const std::vector<ThumbJob>& jobs)
{
    wxFileName::Rmdir(jobs.front().StyleDir(), wxPATH_RMDIR_RECURSIVE);
}

// CPU seconds (user and system) of this process or of its waited-for children.
double CpuSeconds(int who)
{
    rusage usage{};
    ::getrusage(who, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One timed run: wall time, the CPU of this process and of the tools.
struct Timing {
    double wall = 0;
    double ownCpu = 0;
    double toolCpu = 0;
    double betweenJobs = 0; // the window's: from a tool's end until the next job's start
};

Timing WindowRun(frmMain* window, const wxString& folder)
{
    // The time from each process end the window handles to the start of the next job
    // (the posted job command), and from the last end to the run's end.
    Timing t;
    Clock::time_point lastEnd;
    bool ended = false;
    const auto endOfJob = [&](wxProcessEvent& event) {
        lastEnd = Clock::now();
        ended = true;
        event.Skip();
    };
    const auto nextJob = [&](wxCommandEvent& event) {
        if (ended)
            t.betweenJobs += SecondsSince(lastEnd);
        ended = false;
        event.Skip();
    };
    window->Bind(wxEVT_END_PROCESS, endOfJob);
    window->Bind(wxEVT_MENU, nextJob, ID_CREATE_THUMB);

    window->m_stop_requested = false;
    window->DisableGUIforProcessRunning(true);
    const double own = CpuSeconds(RUSAGE_SELF), tools = CpuSeconds(RUSAGE_CHILDREN);
    const Clock::time_point start = Clock::now();
    window->CreateThumbStart("", folder);
    RunLoopUntil([window] { return QueueIdle(window); }, window);
    t.wall = SecondsSince(start);
    if (ended)
        t.betweenJobs += SecondsSince(lastEnd);
    t.ownCpu = CpuSeconds(RUSAGE_SELF) - own;
    t.toolCpu = CpuSeconds(RUSAGE_CHILDREN) - tools;
    window->Unbind(wxEVT_END_PROCESS, endOfJob);
    window->Unbind(wxEVT_MENU, nextJob, ID_CREATE_THUMB);
    return t;
}

Timing LoopRun(const std::vector<ThumbJob>& jobs, const wxString& scriptPath)
{
    for (const ThumbJob& job : jobs)
        wxFileName::Mkdir(job.OutputDir(), 0777, wxPATH_MKDIR_FULL);
    Timing t;
    const double tools = CpuSeconds(RUSAGE_CHILDREN);
    const Clock::time_point start = Clock::now();
    RunQuietly({"/bin/sh", scriptPath.ToStdString(wxConvUTF8)});
    t.wall = SecondsSince(start);
    t.toolCpu = CpuSeconds(RUSAGE_CHILDREN) - tools;
    return t;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool Run(const wxString& profile, int rounds)
{
    const wxString folder = profile + "/Videos/clips/";
    wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
    if (!MakeClips(folder)) {
        std::fprintf(stderr, "cannot make the clips with %s/cores/ffmpeg\n",
                     ProgramFolder().utf8_str().data());
        return false;
    }

    frmMain* window = OpenBenchWindow();
    window->m_startup_dir = ProgramFolder();
    AddBenchWatchFolders(window, {folder});
    Register(window, folder);

    const std::vector<ThumbJob> jobs = Jobs(window, folder);
    if (jobs.size() != size_t(kClipCount)) {
        std::fprintf(stderr, "%zu of %d clips registered\n", jobs.size(), kClipCount);
        window->Destroy();
        return false;
    }
    const wxString script = profile + "/loop.sh";
    std::ofstream(script.utf8_str().data()) << LoopScript(jobs);

    // Three kinds of turn: the window with the folder's album shown (the run redraws it
    // every 3 seconds and lays it out at the end), the window showing another folder,
    // and the shell loop.
    enum Turn { kAlbumShown, kAlbumElsewhere, kShellLoop, kTurns };
    const char* const names[kTurns] = {"window, album shown", "window, other folder", "shell loop"};
    std::vector<Timing> runs[kTurns];
    bool allMade = true;
    for (int round = 0; round < rounds; ++round) {
        for (int step = 0; step < kTurns; ++step) {
            const Turn turn = static_cast<Turn>((round + step) % kTurns);
            DeleteThumbnails(jobs);
            if (turn != kShellLoop) {
                window->m_dir_ctrl->SetPath(turn == kAlbumShown ? folder : profile + "/Documents");
                RunLoopUntil([] { return true; });
            }
            const Timing t = turn == kShellLoop ? LoopRun(jobs, script) : WindowRun(window, folder);
            const int made = CompleteStrips(jobs);
            allMade = allMade && made == kClipCount;
            runs[turn].push_back(t);
            const wxString status =
                turn != kShellLoop ? " (\"" + window->m_status_bar->GetStatusText() + "\")" : "";
            std::printf("round %d: %-21s %6.2f s, tools' CPU %6.2f s, own CPU %5.2f s, %d "
                        "complete strips%s\n",
                        round + 1, names[turn], t.wall, t.toolCpu, t.ownCpu, made,
                        status.utf8_str().data());
            std::fflush(stdout);
        }
    }
    window->Destroy();
    RunLoopUntil([] { return true; });

    const auto median = [&](Turn turn, double Timing::*field) {
        std::vector<double> values;
        for (const Timing& t : runs[turn])
            values.push_back(t.*field);
        return Median(values);
    };
    const double perClip = 1000.0 / kClipCount;
    const double loopWall = median(kShellLoop, &Timing::wall);
    const double loopCpu = median(kShellLoop, &Timing::toolCpu);
    std::printf("%d clips of %d s, 320x240, 80x60x7 thumbnails, method 0, %d rounds; medians:\n",
                kClipCount, kClipSeconds, rounds);
    std::printf("%-21s %6.2f s (%.1f ms a clip), CPU %.2f s\n", names[kShellLoop], loopWall,
                loopWall * perClip, loopCpu);
    bool fastEnough = true;
    for (Turn turn : {kAlbumShown, kAlbumElsewhere}) {
        const double wall = median(turn, &Timing::wall);
        const double own = median(turn, &Timing::ownCpu);
        const double cpu = median(turn, &Timing::toolCpu) + own;
        const double between = median(turn, &Timing::betweenJobs);
        const double overhead = (wall - loopWall) / loopWall;
        fastEnough = fastEnough && overhead < kOverheadLimit;
        std::printf("%-21s %6.2f s (%.1f ms a clip), %+.1f %% over the loop (limit %.0f %%); CPU "
                    "%.2f s (%+.1f %%), the window's own %.2f s (%.1f ms a clip); from a tool's "
                    "end to the next start %.3f s (%.1f ms a clip)\n",
                    names[turn], wall, wall * perClip, overhead * 100, kOverheadLimit * 100, cpu,
                    (cpu - loopCpu) / loopCpu * 100, own, own * perClip, between,
                    between * perClip);
    }
    if (!allMade)
        std::printf("some runs left strips incomplete\n");
    return allMade && fastEnough;
}

} // namespace

int main(int argc, char** argv)
{
    const wxString profile = MakeBenchProfile("reelkeep-bench-thumbs");
    if (profile.empty())
        return 2;
    const char* roundsText = std::getenv("THUMBNAILS_BENCH_ROUNDS");
    const int rounds = std::max(1, roundsText ? std::atoi(roundsText) : 3);
    const int code = RunInBenchApp(argc, argv, [&] { return Run(profile, rounds); });
    wxFileName::Rmdir(profile, wxPATH_RMDIR_RECURSIVE);
    return code;
}
