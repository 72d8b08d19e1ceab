// Child processes with their standard streams on /dev/null, waited for.
#include "QuietRun.h"

#include "ChildProcess.h"

bool RunQuietly(const std::vector<std::string>& args)
{
    wxArrayString argv;
    for (const std::string& a : args)
        argv.Add(wxString::FromUTF8(a));
    platform::ChildOptions options;
    options.discardOutput = true;
    platform::ChildProcess child;
    // Wait is called only when Start succeeded, so a failed start returns false without waiting.
    return child.Start(argv, options) && child.Wait() == 0;
}

bool CutTestClips(const std::string& ffmpeg, const std::string& pattern, int count, int seconds,
                  const std::string& size, int rate, int gop)
{
    // With count 50 and seconds 10, total is "500". The segment muxer cuts only at key frames, so
    // with rate 25 and gop 50 there is a key frame every 2 s. reset_timestamps makes each clip
    // start at zero, and -y overwrites existing files.
    const std::string total = std::to_string(count * seconds);
    return RunQuietly(
        {ffmpeg,
         "-nostdin",
         "-y",
         "-f",
         "lavfi",
         "-i",
         "testsrc=duration=" + total + ":size=" + size + ":rate=" + std::to_string(rate),
         "-f",
         "lavfi",
         "-i",
         "sine=frequency=300:duration=" + total,
         "-c:v",
         "libx264",
         "-preset",
         "ultrafast",
         "-pix_fmt",
         "yuv420p",
         "-g",
         std::to_string(gop),
         "-c:a",
         "aac",
         "-f",
         "segment",
         "-segment_time",
         std::to_string(seconds),
         "-reset_timestamps",
         "1",
         pattern});
}
