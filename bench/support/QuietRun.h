// Runs a program as the benchmarks time it: no shell, every standard stream on /dev/null;
// and the test clips that ffmpeg makes for them.
#pragma once

#include <string>
#include <vector>

// Runs args (args[0] a path) and waits for it; true when it exited with 0.
bool RunQuietly(const std::vector<std::string>& args);

// One ffmpeg run cuts a test picture with sound, count times seconds long, into count
// clips of seconds each (H.264 and AAC, size "WxH", rate frames a second, a key frame
// every gop frames), each with content of its own. pattern names them with the clip's
// number ("folder/clip %02d.mp4"). True when ffmpeg exited with 0.
bool CutTestClips(const std::string& ffmpeg, const std::string& pattern, int count, int seconds,
                  const std::string& size, int rate, int gop);
