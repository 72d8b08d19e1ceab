// The seeked form of the ffmpeg series without running ffmpeg: when it pays, where each
// input starts, and which of ffmpeg's descriptions let its frames stand. Its frames
// themselves are compared with the whole-file series on real clips by
// FramepickSeekedSeriesTest.
#include "SeekedSeries.h"

#include "SeriesFrameChoice.h"
#include "SnapshotCommands.h"
#include "StringList.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>

TEST(SeekedSeries, PaysFromFourSecondsAStepForOneToTwentyImages)
{
    const struct {
        double step;
        long count;
        bool pays;
    } cases[] = {
        {4.0, 1, true},   {3.999, 5, false},  {4.0, 0, false}, {4.0, -1, false},
        {12.5, 20, true}, {600.0, 21, false}, {1e6, 20, true}, {0.0, 5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeekedSeriesPays(c.step, c.count), c.pays) << c.step << " s, " << c.count;
}

// Each input starts a second before its image's time on the series' clock, which is the
// six-decimal rate text, not the step itself; never before the start of the file.
TEST(SeekedSeries, EachInputStartsASecondBeforeItsImageOnTheRateClock)
{
    const struct {
        double step;
        long count;
        wxArrayString starts;
    } cases[] = {
        {12.5, 2, Strings({"10.250", "22.750"})},
        {4.0, 3, Strings({"2.600", "6.600", "10.600"})},
        {600.0 / 7, 7,
         Strings({"76.141", "161.852", "247.564", "333.276", "418.988", "504.700", "590.412"})},
        {1.0, 2, Strings({"0.000", "0.900"})},
    };
    for (const auto& c : cases) {
        const SeriesClock clock = SeriesClock::FromRateText(FrameRateText(c.step));
        const wxArrayString args = SeekedSeriesArguments("/m/a.mp4", "", c.count, clock, "/t/");
        wxArrayString starts;
        for (size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == "-ss")
                starts.Add(args[i + 1]);
        EXPECT_EQ(starts, c.starts) << c.step << " s";
        EXPECT_EQ(args.Index("-s"), wxNOT_FOUND) << "no size, no scaling: " << wxJoin(args, ' ');
        EXPECT_EQ(args.Last(), wxString::Format("/t/thumb%02ld.bmp", c.count + 2));
    }
}

TEST(SeekedSeries, OnlyOneVideoStreamOfTheFirstInputCounts)
{
    const struct {
        const char* report;
        int streams;
    } cases[] = {
        {"Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'FILE':\n"
         "  Duration: 00:00:50.00, start: 0.000000, bitrate: 300 kb/s\n"
         "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p, 320x240\n"
         "  Stream #0:1[0x2](und): Audio: aac (LC), 44100 Hz, mono\n",
         1},
        // an attached cover picture is no video
        {"Input #0, matroska,webm, from 'FILE':\n"
         "  Stream #0:0: Video: h264 (High), yuv420p, 320x240, 25 fps\n"
         "  Stream #0:1: Video: mjpeg (Baseline), yuvj420p, 600x600 (attached pic)\n",
         1},
        {"Input #0, mpegts, from 'FILE':\n"
         "  Program 1\n"
         "    Stream #0:0[0x100]: Video: h264 (High), yuv420p, 320x240\n"
         "    Stream #0:1[0x101]: Video: mpeg2video (Main), yuv420p, 720x576\n",
         2},
        // the other inputs of the seeked run, and the outputs, are not the file's
        {"Input #0, avi, from 'FILE':\n"
         "  Stream #0:0: Video: mpeg4 (Simple Profile), yuv420p, 320x240\n"
         "Input #1, avi, from 'FILE':\n"
         "  Stream #1:0: Video: mpeg4 (Simple Profile), yuv420p, 320x240\n"
         "Stream mapping:\n"
         "  Stream #0:0 -> #0:0 (mpeg4 (native) -> bmp (native))\n"
         "Output #0, image2, to '/t/thumb03.bmp':\n"
         "  Stream #0:0: Video: bmp, bgr24, 80x60\n",
         1},
        {"Input #0, wav, from 'FILE':\n  Stream #0:0: Audio: pcm_s16le, 44100 Hz\n", 0},
        {"FILE: Invalid data found when processing input\n", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VideoStreamsOfFirstInput(c.report), c.streams) << c.report;
}
