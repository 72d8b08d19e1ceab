// A real ffmpeg conversion through the converter: its events, its progress and its cancel.
#include "FFmpegConverter.h"
#include "ChildProcess.h"
#include "EventPump.h"
#include "MediaFixtures.h"
#include "StringList.h"
#include "SyncExecute.h"
#include "TempFolder.h"
#include "VideoInfoProcess.h"
#include "WorkingFolder.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/regex.h>

#include <memory>
#include <vector>

namespace {

// One event as the converter posted it (its id, its text and its integer), copied so the tests can
// check it after the event itself is gone.
struct ReceivedEvent {
    int id;
    wxString text;
    int value;
};

// The handler a window would be: records the converter's events and, when asked,
// reads the progress at every timer tick.
class ConvertWatcher : public wxEvtHandler {
public:
    ConvertWatcher()
    {
        // Each converter event is appended in arrival order, and the tests read that order as
        // start, result, end.
        Bind(CONVERT_COMMAND_EVENT, [this](wxThreadEvent& e) {
            events.push_back({e.GetId(), e.GetString(), e.GetInt()});
        });
        // Only timer events with the id ID_CONVERT_TIMER count as ticks, and a test whose program
        // never starts expects the count to stay at 0.
        Bind(
            wxEVT_TIMER,
            [this](wxTimerEvent&) {
                ++ticks;
                // Both conditions are needed. Tests turn on queryProgress only after setting
                // converter, and watchers that only collect events never touch the null pointer.
                if (queryProgress && converter)
                    Query();
            },
            ID_CONVERT_TIMER);
    }

    // Appends one text to progress and one number to percents, so the two vectors keep the same
    // length and index i of one belongs to index i of the other.
    void Query()
    {
        double percent = 0;
        long seconds = 0;
        progress.push_back(converter->GetConvertProgress(percent, seconds));
        percents.push_back(percent);
    }

    // A linear scan that is true as soon as any recorded event has the id ID_CONVERT_END, whatever
    // came before it.
    bool Ended() const
    {
        for (const ReceivedEvent& e : events)
            if (e.id == ID_CONVERT_END)
                return true;
        return false;
    }

    // Not owned; watchers that only collect events leave it null.
    FFmpegConverter* converter = nullptr;
    bool queryProgress = false;
    int ticks = 0;
    std::vector<ReceivedEvent> events;
    std::vector<wxString> progress;
    std::vector<double> percents;
};

// A stand-in for ffmpeg that writes text to its error output at once and then runs on.
ConvertParam Printing(const wxString& text)
{
    ConvertParam param;
    // With sh -c, the word after the script becomes $0 and text becomes $1. The text therefore
    // reaches printf as an argument and is neither parsed by the shell nor read as a format. exec
    // sleep 30 keeps the process alive until Cancel ends it.
    param.m_command = Strings({"sh", "-c", "printf '%s' \"$1\" >&2; exec sleep 30", "sh", text});
    return param;
}

wxString ReadFile(const wxString& path)
{
    // Reads the whole file as UTF-8 text, to compare with expected strings.
    wxFFile file(path, "rb");
    wxString text;
    file.ReadAll(&text, wxConvUTF8);
    return text;
}

} // namespace

TEST(FFmpegConverter, ConvertsAClipWithStartProgressResultAndEndInOrder)
{
    TempFolder folder("convert");
    // A 20 second clip without sound, converted into a name with a blank, so the argument list
    // must keep that name as one word.
    const wxString clip = folder.File("clip 20s.mp4");
    ClipOptions options;
    options.seconds = 20;
    options.audio = false;
    ASSERT_TRUE(MakeClip(clip, options));
    const wxString output = folder.File("out file.avi");

    ConvertWatcher watcher;
    FFmpegConverter converter(&watcher);
    watcher.converter = &converter;
    ConvertParam param;
    // Read at four times the clip's speed, so that the run lasts several timer ticks.
    param.m_command = Strings({"ffmpeg", "-readrate", "4", "-i", clip, "-c:v", "mpeg4", output});
    // m_value is expected back unchanged as the integer of the result event.
    param.m_value = 42;
    ASSERT_TRUE(converter.Execute(&param));
    // Stored as progress[0], which the loop below skips because its percent is not one of ffmpeg's
    // readings.
    watcher.Query(); // before ffmpeg has written anything
    watcher.queryProgress = true;
    ASSERT_TRUE(PumpUntil([&] { return watcher.Ended(); }, 60000));
    // The global process pointer is expected to be cleared once the end event has arrived.
    EXPECT_EQ(g_ffmpegProcess, nullptr);

    ASSERT_EQ(watcher.events.size(), 3u);
    EXPECT_EQ(watcher.events[0].id, ID_CONVERT_START);
    EXPECT_EQ(watcher.events[0].text, "ffmpeg");
    EXPECT_EQ(watcher.events[1].id, ID_CONVERT_RESULT);
    EXPECT_EQ(watcher.events[1].text, "Not Used");
    EXPECT_EQ(watcher.events[1].value, 42);
    EXPECT_EQ(watcher.events[2].id, ID_CONVERT_END);
    EXPECT_EQ(watcher.events[2].text, "");

    // At least the early query plus two timer readings.
    ASSERT_GE(watcher.progress.size(), 3u);
    EXPECT_EQ(watcher.progress.front(), "ffmpeg 0s Processing...");
    wxRegEx converted("^ffmpeg [0-9]+\\.[0-9] % Converted$", wxRE_EXTENDED);
    double last = 0;
    bool anyAboveZero = false;
    // Each reading must have the form "ffmpeg N.N % Converted" with one decimal, must never fall
    // below the one before and must stay under 100. A percent of -1 means no length was known yet.
    for (size_t i = 1; i < watcher.progress.size(); ++i) {
        if (watcher.percents[i] < 0)
            continue; // a tick before ffmpeg had written its length
        EXPECT_TRUE(converted.Matches(watcher.progress[i])) << watcher.progress[i];
        EXPECT_GE(watcher.percents[i], last) << watcher.progress[i];
        EXPECT_LT(watcher.percents[i], 100.0);
        last = watcher.percents[i];
        anyAboveZero = anyAboveZero || watcher.percents[i] > 0;
    }
    // At least one reading showed real progress, so the percent was not stuck at zero.
    EXPECT_TRUE(anyAboveZero);

    wxString out, err;
    // ffmpeg reading the output file reports its length on the error output; a length of 20
    // seconds shows the whole clip was converted.
    SyncExecute(Strings({"ffmpeg", "-nostdin", "-i", output}), &out, &err);
    EXPECT_TRUE(err.Contains("Duration: 00:00:20")) << err;
}

TEST(FFmpegConverter, CancelEndsARunningConversion)
{
    TempFolder folder("convert");
    const wxString clip = folder.File("clip.mp4");
    ClipOptions options;
    options.seconds = 20;
    options.audio = false;
    ASSERT_TRUE(MakeClip(clip, options));
    // A history file is there, yet the cancelled conversion must not run again for it.
    folder.WriteFile("CommandHistory.txt", "");
    // The history file is looked up in the working folder, which this scope sets to the temporary
    // folder.
    ScopedWorkingFolder cwd(folder.Path());

    ConvertWatcher watcher;
    FFmpegConverter converter(&watcher);
    watcher.converter = &converter;
    ConvertParam param;
    // -readrate 1 makes the run last about as long as the clip, 20 seconds.
    param.m_command = Strings(
        {"ffmpeg", "-y", "-readrate", "1", "-i", clip, "-c:v", "mpeg4", folder.File("out.avi")});
    param.m_value = 7;
    ASSERT_TRUE(converter.Execute(&param));
    // Taken now, because g_ffmpegProcess is cleared when the run ends.
    const int pid = g_ffmpegProcess->GetChildPid();
    // Waits for one tick so that the cancel comes while the timer is running.
    ASSERT_TRUE(PumpUntil([&] { return watcher.ticks >= 1; }, 5000));
    converter.Cancel();
    // Well before the 20 seconds that the run would take.
    ASSERT_TRUE(PumpUntil([&] { return watcher.Ended(); }, 8000));
    EXPECT_EQ(g_ffmpegProcess, nullptr);
    EXPECT_FALSE(platform::ChildIsRunning(pid));
    ASSERT_EQ(watcher.events.size(), 3u);
    // The result event still carries m_value, even for a cancelled run.
    EXPECT_EQ(watcher.events[1].value, 7);
    // Killed halfway, the file was never finished: it was not made again in full.
    wxString out, err;
    SyncExecute(Strings({"ffmpeg", "-nostdin", "-i", folder.File("out.avi")}), &out, &err);
    EXPECT_FALSE(err.Contains("Duration: 00:00:20")) << err;
    // The history file stays empty: a cancelled run adds no error messages to it.
    EXPECT_EQ(ReadFile(folder.File("CommandHistory.txt")), "");

    converter.Cancel(); // nothing runs any more: does nothing
}

TEST(FFmpegConverter, ProgressFromTheLengthAndTimeThatFFmpegWrites)
{
    // Each case pairs error output in ffmpeg's form with the expected text, percent and seconds. A
    // length of 00:10:00 is 600 seconds, so a time of 150 or 00:02:30 gives 150 / 600 = 25.0 %. A
    // time at or past the length, or time=N/A, is expected as 0.0 %. Without a length, percent is
    // -1 and seconds are the whole seconds of the time: 00:00:12.40 gives 12 and 00:01:02.40 gives
    // 62. A known percent leaves seconds at -1.
    const struct {
        const char* errorOutput;
        const char* text;
        double percent;
        long seconds;
    } cases[] = {
        {"  Duration: 00:10:00.00, start: 0.0\nframe=  9 time=150 bitrate=1\r",
         "ffmpeg 25.0 % Converted", 25.0, -1},
        {"  Duration: 00:10:00.00, start: 0.0\nframe=  9 time=00:02:30.00 bitrate=1\r",
         "ffmpeg 25.0 % Converted", 25.0, -1},
        {"  Duration: 00:00:20.00\nframe= 500 time=00:00:20.00 bitrate=1\r",
         "ffmpeg 0.0 % Converted", 0.0, -1},
        {"  Duration: 00:00:20.00\nframe= 600 time=00:00:25.00 bitrate=1\r",
         "ffmpeg 0.0 % Converted", 0.0, -1},
        {"  Duration: 00:00:20.00\nframe=   0 time=N/A bitrate=N/A\r", "ffmpeg 0.0 % Converted",
         0.0, -1},
        {"  Duration: N/A, start: 0.0\nframe= 310 time=00:00:12.40 bitrate=1\r",
         "ffmpeg 12s Processing...", -1.0, 12},
        {"frame= 310 time=00:01:02.40 bitrate=1\r", "ffmpeg 62s Processing...", -1.0, 62},
    };
    for (const auto& c : cases) {
        ConvertWatcher watcher;
        FFmpegConverter converter(&watcher);
        // Each case runs in a fresh converter and watcher.
        ConvertParam param = Printing(c.errorOutput);
        ASSERT_TRUE(converter.Execute(&param));
        // Waits until the child's error output can be read, so that GetConvertProgress sees the
        // printed text.
        ASSERT_TRUE(PumpUntil([&] { return g_ffmpegProcess->isChildErrorReady(); }, 5000));
        double percent = 0;
        long seconds = 0;
        EXPECT_EQ(converter.GetConvertProgress(percent, seconds), c.text) << c.errorOutput;
        EXPECT_DOUBLE_EQ(percent, c.percent) << c.errorOutput;
        EXPECT_EQ(seconds, c.seconds) << c.errorOutput;
        // Cancels and waits for the end event, so no run is left over when the next case starts.
        converter.Cancel();
        ASSERT_TRUE(PumpUntil([&] { return watcher.Ended(); }, 5000));
    }

    // A converter with no handler that never ran gives empty text and sets both values to -1,
    // replacing the 0 they held.
    FFmpegConverter idle(nullptr);
    double percent = 0;
    long seconds = 0;
    EXPECT_EQ(idle.GetConvertProgress(percent, seconds), "");
    EXPECT_EQ(percent, -1.0);
    EXPECT_EQ(seconds, -1);
}

// Regression: a length line split between two reads was never seen.
TEST(FFmpegConverter, ALengthLineSplitBetweenTwoReadsCounts)
{
    ConvertWatcher watcher;
    FFmpegConverter converter(&watcher);
    ConvertParam param;
    // The first printf stops inside the length line and the rest follows half a second later, so
    // the two parts arrive in separate reads.
    param.m_command = Strings({"sh", "-c",
                               "printf '  Duration: 00:1' >&2; sleep 0.5; printf "
                               "'0:00.00\\ntime=00:05:00.00 \\r' >&2; exec sleep 30"});
    ASSERT_TRUE(converter.Execute(&param));
    double percent = 0;
    long seconds = 0;
    ASSERT_TRUE(PumpUntil([&] { return g_ffmpegProcess->isChildErrorReady(); }, 5000));
    // This read takes in only the first part; its result is not checked.
    converter.GetConvertProgress(percent, seconds);
    ASSERT_TRUE(PumpUntil([&] { return g_ffmpegProcess->isChildErrorReady(); }, 5000));
    // Joined, the length is 00:10:00 (600 seconds), and a time of 00:05:00 is 300 seconds, which
    // gives 50.0 %.
    EXPECT_EQ(converter.GetConvertProgress(percent, seconds), "ffmpeg 50.0 % Converted");
    converter.Cancel();
    ASSERT_TRUE(PumpUntil([&] { return watcher.Ended(); }, 5000));
}

// Regression: a conversion whose handler asked for no progress stopped for ever once
// ffmpeg had filled the pipe of its error output.
TEST(FFmpegConverter, ErrorOutputThatNobodyAsksForNeverStallsTheConversion)
{
    ConvertWatcher watcher; // never reads the progress
    FFmpegConverter converter(&watcher);
    ConvertParam param;
    // Three million bytes of 'x' on the error output, more than a pipe holds, then a short sleep.
    // The run can only end if the converter reads that output without any progress query.
    param.m_command =
        Strings({"sh", "-c", "head -c 3000000 /dev/zero | tr '\\0' x >&2; exec sleep 0.2"});
    ASSERT_TRUE(converter.Execute(&param));
    ASSERT_TRUE(PumpUntil([&] { return watcher.Ended(); }, 30000));
    EXPECT_EQ(g_ffmpegProcess, nullptr);
}

TEST(FFmpegConverter, ErrorMessagesOfAFailedRunGoToAnExistingHistoryFile)
{
    // Runs once with a history file holding "earlier" and once without one.
    for (bool historyExists : {true, false}) {
        TempFolder folder("convert");
        if (historyExists)
            folder.WriteFile("CommandHistory.txt", "earlier\r\n");
        ScopedWorkingFolder cwd(folder.Path());

        ConvertWatcher watcher; // reads no progress, so the end looks for the messages
        FFmpegConverter converter(&watcher);
        ConvertParam param;
        // The invalid bit rate "abc" makes ffmpeg fail with an error message.
        param.m_command = Strings({"ffmpeg", "-y", "-f", "lavfi", "-i", "testsrc=duration=1",
                                   "-c:v", "mpeg4", "-b:v", "abc", folder.File("out.avi")});
        ASSERT_TRUE(converter.Execute(&param));
        ASSERT_TRUE(PumpUntil([&] { return watcher.Ended(); }, 30000));

        if (!historyExists) {
            // When no history file exists beforehand, none is created.
            EXPECT_FALSE(wxFileExists(folder.File("CommandHistory.txt")));
            continue;
        }
        const wxString history = ReadFile(folder.File("CommandHistory.txt"));
        // The earlier content stays, followed by a three-line header, then the messages, then a
        // closing line of '=' signs.
        const wxString head =
            "earlier\r\n==================\r\n=Error Messages===\r\n==================\r\n";
        EXPECT_TRUE(history.StartsWith(head)) << history;
        EXPECT_TRUE(history.EndsWith("\r\n====================================\r\n")) << history;
        EXPECT_TRUE(history.Contains("Error setting option b to value abc.\r\n")) << history;
        wxString withoutCrLf = history;
        withoutCrLf.Replace("\r\n", "");
        // After every CRLF is removed no lone LF remains, so each line ends in CRLF.
        EXPECT_FALSE(withoutCrLf.Contains("\n")) << "every line ends in CRLF";
    }
}

TEST(FFmpegConverter, AProgramThatCannotStartGivesOnlyTheStartEvent)
{
    TempFolder folder("convert");
    ConvertWatcher watcher;
    FFmpegConverter converter(&watcher);
    ConvertParam param;
    // A program path that does not exist, with a blank in its file name.
    param.m_command = Strings({folder.File("no such ffmpeg"), "-i", "x"});
    EXPECT_FALSE(converter.Execute(&param));
    EXPECT_EQ(g_ffmpegProcess, nullptr);
    // Gives late events time to arrive, so the count below also rules out a result or end event.
    PumpEvents(1500);
    ASSERT_EQ(watcher.events.size(), 1u);
    EXPECT_EQ(watcher.events[0].id, ID_CONVERT_START);
    // The start event names the program by its file name without the folder, with the blank kept.
    EXPECT_EQ(watcher.events[0].text, "no such ffmpeg");
    // The timer never ticked, since the run never started.
    EXPECT_EQ(watcher.ticks, 0);
}

// Regression: a converter deleted while its conversion ran was called at that end.
TEST(FFmpegConverter, DeletingTheConverterEndsItsConversionWithoutCallingIt)
{
    ConvertWatcher watcher;
    auto converter = std::make_unique<FFmpegConverter>(&watcher);
    ConvertParam param;
    param.m_command = Strings({"sleep", "30"});
    ASSERT_TRUE(converter->Execute(&param));
    // Taken before reset, because g_ffmpegProcess becomes null when the run is ended.
    const int pid = g_ffmpegProcess->GetChildPid();
    // Destroying the converter must end its child process.
    converter.reset();
    ASSERT_TRUE(PumpUntil([&] { return g_ffmpegProcess == nullptr; }, 5000));
    EXPECT_FALSE(platform::ChildIsRunning(pid));
    // Only the start event is expected: no result or end event reaches the handler once the
    // converter is gone.
    PumpEvents(100);
    ASSERT_EQ(watcher.events.size(), 1u);
    EXPECT_EQ(watcher.events[0].id, ID_CONVERT_START);
}

TEST(FFmpegConverter, CommandNameIsTheProgramsFileNameWithoutFolderAndExtension)
{
    // The name is the file name of the first word, without folder and final extension. A quoted
    // path keeps its blanks, escaped quotes inside the quotes belong to the path, and only the
    // last dot is cut, so ff.conv.exe gives ff.conv. An empty command gives an empty name.
    const struct {
        const char* command;
        const char* name;
    } cases[] = {
        {"ffmpeg -i a.avi b.mp4", "ffmpeg"},
        {"/usr/bin/ffmpeg -i x", "ffmpeg"},
        {"cores/ffmpeg.exe -y", "ffmpeg"},
        {"\"/opt/my tools/ff.conv.exe\" -i \"a b.avi\"", "ff.conv"},
        {"\"/opt/say \\\"hi\\\"/ffmpeg\" -i x", "ffmpeg"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FFmpegConverter::GetCommandNameFromPath(c.command), c.name) << c.command;
}
