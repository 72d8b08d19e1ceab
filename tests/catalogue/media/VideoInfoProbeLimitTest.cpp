// The media probe gives up on a file that keeps ffmpeg waiting.
#include "VideoInfoProcess.h"

#include "EventPump.h"
#include "ProcessState.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>
#include <wx/stopwatch.h>

#include <sys/stat.h>

// Regression: a ".mp4" that is a playlist naming a FIFO beside it made ffmpeg wait on
// the FIFO for ever, and with it the probe and the whole registration.
TEST(ProbeTimeLimit, AFileThatKeepsFfmpegWaitingIsAFailedProbe)
{
    TempFolder media;
    ASSERT_EQ(::mkfifo(media.File("part.ts").fn_str(), 0600), 0) << media.File("part.ts");
    std::string playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\npart.ts\n";
    while (playlist.size() < 1600)
        playlist += "# the rest of a playlist that is larger than the smallest media file\n";
    playlist += "#EXT-X-ENDLIST\n";
    const wxString path = media.WriteFile("holiday.mp4", playlist);

    MovieRec rec;
    wxStopWatch clock;
    EXPECT_FALSE(VideoInfoProcess::GetVideoInfoFromFile(path, rec, ProgramDir(), 1500))
        << "length " << rec[MovieRec::MOVIE_LENGTH] << ", video " << rec[MovieRec::VIDEO];
    const long took = clock.Time();
    EXPECT_GE(took, 1500);
    // ffmpeg would wait for ever: the probe comes back, once the time limit has passed,
    // well within the time that any effect may take.
    EXPECT_LT(took, 1500 + kEffectDeadlineMs);
    EXPECT_TRUE(ProcessesWhoseCommandLineHolds(path.utf8_string()).empty())
        << "ffmpeg was killed at the limit";
}
