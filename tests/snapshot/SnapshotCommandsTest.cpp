// The argument vectors Framepick gives ffmpeg and mplayer, and the numbers in them, built
// without running a tool. The forms the recording stand-ins see in a real run are checked
// by FramepickCommandLineTest; here the ones a run reaches only on some files.
#include "SnapshotCommands.h"

#include "FileNames.h"
#include "StringList.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>

#include <string>

TEST(SnapshotCommands, RateIsOnePerStepWithSixDecimals)
{
    const struct {
        double step;
        const char* rate;
    } cases[] = {
        {12.5, "0.080000"},      {3.0, "0.333333"}, {0.5, "2.000000"},
        {600.0 / 7, "0.011667"}, {4.0, "0.250000"}, {1e7, "0.000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameRateText(c.step), wxString(c.rate)) << c.step;
}

TEST(SnapshotCommands, MplayerStartsTruncateAndSkipTheFirstFourSecondsOfLongSteps)
{
    const struct {
        long j;
        double step;
        long second;
    } cases[] = {
        {0, 4.0, 0}, {0, 4.01, 4}, {0, 30, 4},  {0, 3, 0},          {1, 3, 3},
        {3, 2.9, 8}, {1, 0.5, 0},  {2, 30, 60}, {998, 3.003, 2996},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MplayerStartSecond(c.j, c.step), c.second)
            << "image " << c.j << ", step " << c.step;
}

TEST(SnapshotCommands, FfmpegArgumentsOfEachForm)
{
    const struct {
        const char* size;
        long count, seek;
        const char* output;
        int mode;
        double step;
        wxArrayString expected;
    } cases[] = {
        // the length probe
        {"", 0, 0, "", CONVERSION_ONE_FRAME, 0, Strings({"-i", "/m/a.mp4"})},
        {"80x60", 3, 0, "", CONVERSION_SERIES, 10, Strings({"-i", "/m/a.mp4"})},
        // a seek comes first, and only when there is one
        {"", 0, 7, "", CONVERSION_ONE_FRAME, 0, Strings({"-ss", "7", "-i", "/m/a.mp4"})},
        {"", 1, -3, "/t/thumb.bmp", CONVERSION_ONE_FRAME, 0,
         Strings({"-i", "/m/a.mp4", "-vframes", "1", "-f", "image2", "-r", "1", "/t/thumb.bmp"})},
        // no size: the frame size of the file
        {"", 5, 0, "/t/thumb%02d.bmp", CONVERSION_SERIES, 12.5,
         Strings({"-i", "/m/a.mp4", "-vframes", "7", "-f", "image2", "-r", "0.080000",
                  "/t/thumb%02d.bmp"})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FFmpegArguments("/m/a.mp4", c.size, c.count, c.seek, c.output, c.mode, c.step),
                  c.expected)
            << c.output << " " << c.count;
}

// The frames that mplayer missed: one input per time, seeked exactly, one output each.
TEST(SnapshotCommands, ExactFramesTakeTheFirstFrameAtEachSecond)
{
    const wxString input = "/m/-x \"q\" a%d.mpg";
    // clang-format off
    EXPECT_EQ(ExactFrameArguments(input, "80x60", {4, 30}, Strings({"thumb03.bmp", "thumb05.bmp"}),
                                  "/t%d/"),
              Strings({"-threads", "2", "-ss", "4", "-i", input,
                       "-threads", "2", "-ss", "30", "-i", input,
                       "-map", "0:V:0", "-frames:v", "1", "-s", "80x60", "-f", "image2",
                       "-update", "1", "/t%d/thumb03.bmp",
                       "-map", "1:V:0", "-frames:v", "1", "-s", "80x60", "-f", "image2",
                       "-update", "1", "/t%d/thumb05.bmp"}));
    // no size; a time without a name gets no output
    EXPECT_EQ(ExactFrameArguments(input, "", {9, 12}, Strings({"thumb04.bmp"}), "/t/"),
              Strings({"-threads", "2", "-ss", "9", "-i", input,
                       "-threads", "2", "-ss", "12", "-i", input,
                       "-map", "0:V:0", "-frames:v", "1", "-f", "image2", "-update", "1",
                       "/t/thumb04.bmp"}));
    // clang-format on
}

// mplayer's quoted value counts the bytes it is given, not the characters.
TEST(SnapshotCommands, MplayerValueLengthCountsTheBytesOfTheName)
{
    const struct {
        wxString value;
        const char* prefix;
    } cases[] = {
        {"/tmp/x", "%6%"},
        {"", "%0%"},
        {"/a,b:c 'd\"", "%10%"},
        {wxString::FromUTF8("/F\xC3\xA4hre"), "%7%"},
        {platform::FileNameText(std::string("/t/\xE4")), "%4%"}, // one Latin-1 byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(MplayerQuotedValue(c.value), c.prefix + c.value) << c.value;
}
