// Time of the media probe per file over 200 small clips, beside the time of ffmpeg -i
// alone on the same files (the probe's floor) and of the same run with its output
// captured but not searched.
#include "ChildProcess.h"
#include "MovieRec.h"
#include "Util.h"
#include "VideoInfoProcess.h"

#include <benchmark/benchmark.h>
#include <wx/filefn.h>
#include <wx/init.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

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
    std::vector<pid_t> running;
    for (int i = 0; i < kClipCount; ++i) {
        const wxString path = wxString::Format("%s/clip %03d.mp4", g_folder, i);
        const int seconds = 1 + i % 4;
        wxArrayString argv;
        for (const wxString& a :
             {Ffmpeg(), wxString("-nostdin"), wxString("-y"), wxString("-loglevel"), wxString("error"),
              wxString("-f"), wxString("lavfi"), wxString::Format("-i"),
              wxString::Format("testsrc=duration=%d:size=160x120:rate=10", seconds), wxString("-f"),
              wxString("lavfi"), wxString("-i"), wxString::Format("sine=frequency=%d:duration=%d", 200 + i, seconds),
              wxString("-c:v"), wxString("libx264"), wxString("-preset"), wxString("ultrafast"),
              wxString("-pix_fmt"), wxString("yuv420p"), wxString("-c:a"), wxString("aac"), path})
            argv.Add(a);
        platform::SpawnedChild child = platform::Spawn(argv);
        if (child.pid <= 0)
            return false;
        running.push_back(child.pid);
        g_clips.push_back(path);
        if (running.size() == 8 || i == kClipCount - 1) {
            for (pid_t pid : running)
                if (platform::WaitForChild(pid) != 0)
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
void BareFfmpeg(benchmark::State& state)
{
    const std::string program = Ffmpeg().ToStdString();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    size_t next = 0;
    for (auto _ : state) {
        const std::string clip = g_clips[next++ % g_clips.size()].ToStdString(wxConvUTF8);
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("-i"), const_cast<char*>(clip.c_str()),
                        nullptr};
        pid_t pid;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("ffmpeg cannot start");
            break;
        }
        int status;
        ::waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

// The same run through SyncExecute, its two streams captured into texts.
void CapturedFfmpeg(benchmark::State& state)
{
    size_t next = 0;
    wxString out, err;
    for (auto _ : state) {
        wxArrayString argv;
        argv.Add(Ffmpeg());
        argv.Add("-i");
        argv.Add(g_clips[next++ % g_clips.size()]);
        SyncExecute(argv, &out, &err, true);
        benchmark::DoNotOptimize(err.length());
    }
}

// The whole probe: file facts, the ffmpeg run and the searches of its report.
void Probe(benchmark::State& state)
{
    size_t next = 0;
    for (auto _ : state) {
        MovieRec rec;
        if (!VideoInfoProcess::GetVideoInfoFromFile(g_clips[next++ % g_clips.size()], rec, ProgramFolder()) ||
            rec[MovieRec::MOVIE_LENGTH] == "-1") {
            state.SkipWithError("probe failed");
            break;
        }
    }
}

} // namespace

// Each repetition walks the 200 clips once; the repetitions of the three run in a mixed
// order, so that a slow moment of the machine falls on all of them alike.
BENCHMARK(BareFfmpeg)->Iterations(kClipCount)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CapturedFfmpeg)->Iterations(kClipCount)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Probe)->Iterations(kClipCount)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    std::fprintf(stderr, "Making %d clips ...\n", kClipCount);
    if (!MakeClips()) {
        std::fprintf(stderr, "Cannot make the clips with %s\n", static_cast<const char*>(Ffmpeg().utf8_str()));
        RemoveClips();
        return 1;
    }
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave); // a later flag of the caller's still wins
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveClips();
    return 0;
}
