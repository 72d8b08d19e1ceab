// Time of the media probe per file over 200 small clips, beside the time of ffmpeg -i
// alone on the same files (the probe's floor) and of the same run with its output
// captured but not searched.
#include "ChildProcess.h"
#include "MovieRec.h"
#include "SyncExecute.h"
#include "VideoInfoProcess.h"

#include <benchmark/benchmark.h>
#include <wx/filefn.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>


namespace {

const int kClipCount = 200;
std::vector<wxString> g_clips;
wxString g_folder;

wxString ProgramFolder() { return wxString::FromUTF8(REELKEEP_PROGRAM_DIR); }
wxString Ffmpeg() { return ProgramFolder() + "/cores/ffmpeg"; }

// Makes the clips, eight ffmpeg runs at a time: 1 to 4 seconds, 160x120, video and audio.
bool MakeClips()
{
    char pattern[] = "/tmp/reelkeep-bench-probe-XXXXXX";
    if (!::mkdtemp(pattern))
        return false;
    g_folder = pattern;
    std::vector<std::unique_ptr<platform::ChildProcess>> running;
    for (int i = 0; i < kClipCount; ++i) {
        const wxString path = wxString::Format("%s/clip %03d.mp4", g_folder, i);
        const int seconds = 1 + i % 4;
        wxArrayString argv;
        for (const wxString& a :
             {Ffmpeg(),
              wxString("-nostdin"),
              wxString("-y"),
              wxString("-loglevel"),
              wxString("error"),
              wxString("-f"),
              wxString("lavfi"),
              wxString::Format("-i"),
              wxString::Format("testsrc=duration=%d:size=160x120:rate=10", seconds),
              wxString("-f"),
              wxString("lavfi"),
              wxString("-i"),
              wxString::Format("sine=frequency=%d:duration=%d", 200 + i, seconds),
              wxString("-c:v"),
              wxString("libx264"),
              wxString("-preset"),
              wxString("ultrafast"),
              wxString("-pix_fmt"),
              wxString("yuv420p"),
              wxString("-c:a"),
              wxString("aac"),
              path})
            argv.Add(a);
        running.push_back(std::make_unique<platform::ChildProcess>());
        if (!running.back()->Start(argv))
            return false;
        g_clips.push_back(path);
        if (running.size() == 8 || i == kClipCount - 1) {
            for (const auto& child : running)
                if (child->Wait() != 0)
                    return false;
            running.clear();
        }
    }
    return true;
}

void RemoveClips()
{
    for (const wxString& clip : g_clips)
        wxRemoveFile(clip);
    if (!g_folder.empty())
        wxRmdir(g_folder);
}

// ffmpeg -i FILE with every stream on /dev/null: what any probe has to wait for.
class BareRun {
public:
    BareRun() : m_program(Ffmpeg()) { m_options.discardOutput = true; }

    bool operator()(const wxString& clip)
    {
        wxArrayString argv;
        argv.Add(m_program);
        argv.Add("-i");
        argv.Add(clip);
        platform::ChildProcess child;
        return child.Start(argv, m_options) && child.Wait() >= 0;
    }

private:
    wxString m_program;
    platform::ChildOptions m_options;
};

// The same run through SyncExecute, its two streams captured into texts.
bool CapturedRun(const wxString& clip)
{
    wxArrayString argv;
    argv.Add(Ffmpeg());
    argv.Add("-i");
    argv.Add(clip);
    wxString out, err;
    return SyncExecute(argv, &out, &err, true) >= 0 && !err.empty();
}

// The whole probe: file facts, the ffmpeg run and the searches of its report.
bool ProbeRun(const wxString& clip)
{
    MovieRec rec;
    return VideoInfoProcess::GetVideoInfoFromFile(clip, rec, ProgramFolder()) &&
        rec[MovieRec::MOVIE_LENGTH] != "-1";
}

// One iteration is one clip, run bare, captured and probed back to back (in turning
// order), so that the machine's load changes fall on the three alike.
void ProbeBesideBareFfmpeg(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    BareRun bare;
    double seconds[3] = {0, 0, 0};
    size_t next = 0;
    for (auto _ : state) {
        const wxString& clip = g_clips[next % g_clips.size()];
        for (int k = 0; k < 3; ++k) {
            const int run = static_cast<int>((next + k) % 3);
            const Clock::time_point begin = Clock::now();
            const bool ok = run == 0 ? bare(clip) : run == 1 ? CapturedRun(clip) : ProbeRun(clip);
            seconds[run] += std::chrono::duration<double>(Clock::now() - begin).count();
            if (!ok)
                state.SkipWithError(run == 2 ? "probe failed" : "ffmpeg failed");
        }
        ++next;
    }
    const double files = static_cast<double>(next);
    state.counters["bare_ms"] = 1000 * seconds[0] / files;
    state.counters["captured_ms"] = 1000 * seconds[1] / files;
    state.counters["probe_ms"] = 1000 * seconds[2] / files;
    state.counters["overhead_%"] = 100 * (seconds[2] - seconds[0]) / seconds[0];
}

} // namespace

// Each repetition walks the 200 clips once.
BENCHMARK(ProbeBesideBareFfmpeg)
    ->Iterations(kClipCount)
    ->Repetitions(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    std::fprintf(stderr, "Making %d clips ...\n", kClipCount);
    if (!MakeClips()) {
        std::fprintf(stderr, "Cannot make the clips with %s\n",
                     static_cast<const char*>(Ffmpeg().utf8_str()));
        RemoveClips();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveClips();
    return 0;
}
