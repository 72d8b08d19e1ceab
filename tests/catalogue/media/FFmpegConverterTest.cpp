// A real ffmpeg conversion through the converter: its events, its progress and its cancel.
#include "FFmpegConverter.h"
#include "ChildProcess.h"
#include "EventPump.h"
#include "MediaFixtures.h"
#include "StringList.h"
#include "SyncExecute.h"
#include "TempFolder.h"
#include "TextPrinter.h"
#include "VideoInfoProcess.h"
#include "WorkingFolder.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/regex.h>
#include <wx/timer.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

struct ReceivedEvent {
    int id;
    wxString text;
    int value;
};

// The handler a window would be: records the converter's events and, when asked,
// reads the progress at every timer tick; afterTick, when set, runs after each tick.
class ConvertWatcher : public wxEvtHandler {
public:
    ConvertWatcher()
    {
        Bind(CONVERT_COMMAND_EVENT, [this](wxThreadEvent& e) {
            events.push_back({e.GetId(), e.GetString(), e.GetInt()});
        });
        Bind(
            wxEVT_TIMER,
            [this](wxTimerEvent&) {
                ++ticks;
                if (queryProgress && converter)
                    Query();
                if (afterTick)
                    afterTick();
            },
            ID_CONVERT_TIMER);
    }

    void Query()
    {
        double percent = 0;
        long seconds = 0;
        progress.push_back(converter->GetConvertProgress(percent, seconds));
        percents.push_back(percent);
    }

    bool Ended() const
    {
        for (const ReceivedEvent& e : events)
            if (e.id == ID_CONVERT_END)
                return true;
        return false;
    }

    // The events as text, for a failure message.
    wxString EventsText() const
    {
        wxString text;
        for (const ReceivedEvent& e : events)
            text += wxString::Format("[%d \"%s\" %d] ", e.id, e.text, e.value);
        return text.empty() ? wxString("no events") : text;
    }

    FFmpegConverter* converter = nullptr;
    bool queryProgress = false;
    std::function<void()> afterTick;
    int ticks = 0;
    std::vector<ReceivedEvent> events;
    std::vector<wxString> progress;
    std::vector<double> percents;
};

// A stand-in for ffmpeg that writes text to its error output at once and then runs on,
// longer than any wait for an effect: only a cancel ends it in time.
ConvertParam Printing(const wxString& text)
{
    ConvertParam param;
    param.m_command = Strings({"sh", "-c", "printf '%s' \"$1\" >&2; exec sleep 300", "sh", text});
    return param;
}

wxString ReadFile(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    file.ReadAll(&text, wxConvUTF8);
    return text;
}

// Makes the file at path, empty.
void Touch(const wxString& path) { wxFFile(path, "w").Close(); }

// Kills a helper child that still runs when the test ends, also at a failed assertion.
struct KilledAtTheEnd {
    platform::ChildProcess& child;
    ~KilledAtTheEnd() { child.Kill(); }
};

} // namespace

// The conversions of a real clip share it: 20 seconds without sound, its index first,
// so that ffmpeg also reads it from a pipe.
class FFmpegConverterOnAClip : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_media = std::make_unique<TempFolder>("convert-media");
        wxString report;
        ASSERT_TRUE(
            RunFfmpeg(Strings({"-f", "lavfi", "-i", "testsrc=duration=20:size=320x240:rate=25",
                               "-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "ultrafast",
                               "-movflags", "+faststart", Clip()}),
                      &report))
            << report;
    }
    static void TearDownTestSuite() { s_media.reset(); }
    static wxString Clip() { return s_media->File("clip 20s.mp4"); }

    static std::unique_ptr<TempFolder> s_media;
};
std::unique_ptr<TempFolder> FFmpegConverterOnAClip::s_media;

TEST_F(FFmpegConverterOnAClip, ConvertsAClipWithStartProgressResultAndEndInOrder)
{
    TempFolder folder("convert");
    const wxString clip = Clip();
    const wxString output = folder.File("out file.avi");

    // ffmpeg reads the clip from a pipe that gets the clip's first half, and the rest
    // only once the ticks have read a progress above zero: the run lasts several ticks
    // however fast or slow the machine is. It reads at four times the clip's speed, so
    // that it reports its time while it reads the first half.
    const wxString pipe = folder.File("feed");
    ASSERT_EQ(::mkfifo(pipe.fn_str(), 0600), 0) << pipe;
    const wxString rest = folder.File("rest");
    const wxString half = wxString::Format("%zu", ReadFileBytes(clip).size() / 2);
    const wxString feed = "exec > \"$2\"; head -c " + half +
        " \"$1\"; until [ -e \"$3\" ]; do sleep 0.01; done; tail -c +$((" + half + " + 1)) \"$1\"";
    platform::ChildProcess feeder;
    platform::ChildOptions group;
    group.newProcessGroup = true;
    ASSERT_TRUE(feeder.Start(Strings({"sh", "-c", feed, "sh", clip, pipe, rest}), group));
    const KilledAtTheEnd stopFeeding{feeder};

    ConvertWatcher watcher;
    FFmpegConverter converter(&watcher);
    watcher.converter = &converter;
    ConvertParam param;
    param.m_command = Strings({"ffmpeg", "-readrate", "4", "-i", pipe, "-c:v", "mpeg4", output});
    param.m_value = 42;
    ASSERT_TRUE(converter.Execute(&param));
    watcher.Query(); // before ffmpeg has written anything
    watcher.queryProgress = true;
    // The readings checked are those of the run's middle: the rest of the clip is sent,
    // and no more progress read, once two ticks read it and one of them above zero.
    watcher.afterTick = [&] {
        bool aboveZero = false;
        for (double percent : watcher.percents)
            aboveZero = aboveZero || percent > 0;
        if (watcher.queryProgress && watcher.progress.size() >= 3 && aboveZero) {
            watcher.queryProgress = false;
            Touch(rest);
        }
    };
    ASSERT_TRUE(PumpUntil([&] { return watcher.Ended(); }))
        << "the conversion never ended; " << watcher.ticks << " ticks, progress read: "
        << wxJoin(wxArrayString(watcher.progress.size(), watcher.progress.data()), '|');
    EXPECT_EQ(g_ffmpegProcess, nullptr);
    EXPECT_TRUE(feeder.WaitFor(kEffectDeadlineMs)) << "the clip was not sent whole";
    EXPECT_EQ(feeder.GetExitCode(), 0);

    ASSERT_EQ(watcher.events.size(), 3u);
    EXPECT_EQ(watcher.events[0].id, ID_CONVERT_START);
    EXPECT_EQ(watcher.events[0].text, "ffmpeg");
    EXPECT_EQ(watcher.events[1].id, ID_CONVERT_RESULT);
    EXPECT_EQ(watcher.events[1].text, "Not Used");
    EXPECT_EQ(watcher.events[1].value, 42);
    EXPECT_EQ(watcher.events[2].id, ID_CONVERT_END);
    EXPECT_EQ(watcher.events[2].text, "");

    ASSERT_GE(watcher.progress.size(), 3u);
    EXPECT_EQ(watcher.progress.front(), "ffmpeg 0s Processing...");
    wxRegEx converted("^ffmpeg [0-9]+\\.[0-9] % Converted$", wxRE_EXTENDED);
    double last = 0;
    bool anyAboveZero = false;
    for (size_t i = 1; i < watcher.progress.size(); ++i) {
        if (watcher.percents[i] < 0)
            continue; // a tick before ffmpeg had written its length
        EXPECT_TRUE(converted.Matches(watcher.progress[i])) << watcher.progress[i];
        EXPECT_GE(watcher.percents[i], last) << watcher.progress[i];
        EXPECT_LT(watcher.percents[i], 100.0);
        last = watcher.percents[i];
        anyAboveZero = anyAboveZero || watcher.percents[i] > 0;
    }
    EXPECT_TRUE(anyAboveZero) << wxJoin(
        wxArrayString(watcher.progress.size(), watcher.progress.data()), '|');

    wxString out, err;
    SyncExecute(Strings({"ffmpeg", "-nostdin", "-i", output}), &out, &err);
    EXPECT_TRUE(err.Contains("Duration: 00:00:20")) << err;
}

TEST_F(FFmpegConverterOnAClip, CancelEndsARunningConversion)
{
    TempFolder folder("convert");
    const wxString clip = Clip();
    // A history file is there, yet the cancelled conversion must not run again for it.
    folder.WriteFile("CommandHistory.txt", "");
    ScopedWorkingFolder cwd(folder.Path());

    ConvertWatcher watcher;
    FFmpegConverter converter(&watcher);
    watcher.converter = &converter;
    ConvertParam param;
    param.m_command = Strings(
        {"ffmpeg", "-y", "-readrate", "1", "-i", clip, "-c:v", "mpeg4", folder.File("out.avi")});
    param.m_value = 7;
    ASSERT_TRUE(converter.Execute(&param));
    const int pid = g_ffmpegProcess->GetChildPid();
    ASSERT_TRUE(PumpUntil([&] { return watcher.ticks >= 1; })) << "the timer never ticked";
    converter.Cancel();
    // A run not cut would take 20 seconds at the clip's speed, and make the whole file:
    // its length, looked at below, shows whether the cancel ended it.
    ASSERT_TRUE(PumpUntil([&] { return watcher.Ended(); }))
        << "no end after the cancel: " << watcher.EventsText();
    EXPECT_EQ(g_ffmpegProcess, nullptr);
    EXPECT_FALSE(platform::ChildIsRunning(pid)) << "ffmpeg " << pid;
    ASSERT_EQ(watcher.events.size(), 3u) << watcher.EventsText();
    EXPECT_EQ(watcher.events[1].value, 7);
    // Killed halfway, the file was never finished: it was not made again in full.
    wxString out, err;
    SyncExecute(Strings({"ffmpeg", "-nostdin", "-i", folder.File("out.avi")}), &out, &err);
    EXPECT_FALSE(err.Contains("Duration: 00:00:20")) << err;
    EXPECT_EQ(ReadFile(folder.File("CommandHistory.txt")), "");

    converter.Cancel(); // nothing runs any more: does nothing
}

TEST(FFmpegConverter, ProgressFromTheLengthAndTimeThatFFmpegWrites)
{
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
        ConvertParam param = Printing(c.errorOutput);
        ASSERT_TRUE(converter.Execute(&param)) << c.errorOutput;
        ASSERT_TRUE(PumpUntil([&] { return g_ffmpegProcess->isChildErrorReady(); }))
            << "no error output came: " << c.errorOutput;
        double percent = 0;
        long seconds = 0;
        EXPECT_EQ(converter.GetConvertProgress(percent, seconds), c.text) << c.errorOutput;
        EXPECT_DOUBLE_EQ(percent, c.percent) << c.errorOutput;
        EXPECT_EQ(seconds, c.seconds) << c.errorOutput;
        converter.Cancel();
        ASSERT_TRUE(PumpUntil([&] { return watcher.Ended(); }))
            << "no end after the cancel: " << watcher.EventsText();
    }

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
    // The stand-in writes the rest of the line once the first read is done and the
    // file "go" is there.
    TempFolder folder("split");
    const wxString go = folder.File("go");
    ConvertWatcher watcher;
    FFmpegConverter converter(&watcher);
    ConvertParam param;
    param.m_command = Strings({"sh", "-c",
                               "printf '  Duration: 00:1' >&2; "
                               "until [ -e \"$1\" ]; do sleep 0.01; done; "
                               "printf '0:00.00\\ntime=00:05:00.00 \\r' >&2; exec sleep 300",
                               "sh", go});
    ASSERT_TRUE(converter.Execute(&param));
    double percent = 0;
    long seconds = 0;
    ASSERT_TRUE(PumpUntil([&] { return g_ffmpegProcess->isChildErrorReady(); }))
        << "the line's first part never came";
    EXPECT_EQ(converter.GetConvertProgress(percent, seconds), "ffmpeg 0s Processing...")
        << "the length is not known from half a line";
    Touch(go);
    ASSERT_TRUE(PumpUntil([&] { return g_ffmpegProcess->isChildErrorReady(); }))
        << "the line's second part never came";
    EXPECT_EQ(converter.GetConvertProgress(percent, seconds), "ffmpeg 50.0 % Converted");
    converter.Cancel();
    ASSERT_TRUE(PumpUntil([&] { return watcher.Ended(); }))
        << "no end after the cancel: " << watcher.EventsText();
}

// Regression: a conversion whose handler asked for no progress stopped for ever once
// ffmpeg had filled the pipe of its error output.
TEST(FFmpegConverter, ErrorOutputThatNobodyAsksForNeverStallsTheConversion)
{
    ConvertWatcher watcher; // never reads the progress
    FFmpegConverter converter(&watcher);
    ConvertParam param;
    param.m_command =
        Strings({"sh", "-c", "head -c 3000000 /dev/zero | tr '\\0' x >&2; exec sleep 0.2"});
    ASSERT_TRUE(converter.Execute(&param));
    ASSERT_TRUE(PumpUntil([&] { return watcher.Ended(); }))
        << "the conversion stalled: " << watcher.EventsText();
    EXPECT_EQ(g_ffmpegProcess, nullptr);
}

TEST(FFmpegConverter, ErrorMessagesOfAFailedRunGoToAnExistingHistoryFile)
{
    for (bool historyExists : {true, false}) {
        TempFolder folder("convert");
        if (historyExists)
            folder.WriteFile("CommandHistory.txt", "earlier\r\n");
        ScopedWorkingFolder cwd(folder.Path());

        ConvertWatcher watcher; // reads no progress, so the end looks for the messages
        FFmpegConverter converter(&watcher);
        ConvertParam param;
        param.m_command = Strings({"ffmpeg", "-y", "-f", "lavfi", "-i", "testsrc=duration=1",
                                   "-c:v", "mpeg4", "-b:v", "abc", folder.File("out.avi")});
        ASSERT_TRUE(converter.Execute(&param));
        ASSERT_TRUE(PumpUntil([&] { return watcher.Ended(); }))
            << "the failed run never ended: " << watcher.EventsText();

        if (!historyExists) {
            EXPECT_FALSE(wxFileExists(folder.File("CommandHistory.txt")))
                << ReadFile(folder.File("CommandHistory.txt"));
            continue;
        }
        const wxString history = ReadFile(folder.File("CommandHistory.txt"));
        const wxString head =
            "earlier\r\n==================\r\n=Error Messages===\r\n==================\r\n";
        EXPECT_TRUE(history.StartsWith(head)) << history;
        EXPECT_TRUE(history.EndsWith("\r\n====================================\r\n")) << history;
        EXPECT_TRUE(history.Contains("Error setting option b to value abc.\r\n")) << history;
        wxString withoutCrLf = history;
        withoutCrLf.Replace("\r\n", "");
        EXPECT_FALSE(withoutCrLf.Contains("\n")) << "every line ends in CRLF";
    }
}

TEST(FFmpegConverter, AProgramThatCannotStartGivesOnlyTheStartEvent)
{
    TempFolder folder("convert");
    ConvertWatcher watcher;
    FFmpegConverter converter(&watcher);
    ConvertParam param;
    param.m_command = Strings({folder.File("no such ffmpeg"), "-i", "x"});
    EXPECT_FALSE(converter.Execute(&param));
    EXPECT_EQ(g_ffmpegProcess, nullptr);
    // A timer of the conversion's period, started after it: a tick of the conversion's
    // timer, had it been left running, comes before this one's.
    wxEvtHandler later;
    wxTimer after(&later);
    bool afterTicked = false;
    later.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { afterTicked = true; });
    after.StartOnce(1500);
    ASSERT_TRUE(PumpUntil([&] { return afterTicked; })) << "the later timer never ticked";
    ASSERT_TRUE(PumpUntilSettled()) << "events kept coming";
    ASSERT_EQ(watcher.events.size(), 1u) << watcher.EventsText();
    EXPECT_EQ(watcher.events[0].id, ID_CONVERT_START);
    EXPECT_EQ(watcher.events[0].text, "no such ffmpeg");
    EXPECT_EQ(watcher.ticks, 0);
}

// Regression: a converter deleted while its conversion ran was called at that end.
TEST(FFmpegConverter, DeletingTheConverterEndsItsConversionWithoutCallingIt)
{
    ConvertWatcher watcher;
    auto converter = std::make_unique<FFmpegConverter>(&watcher);
    ConvertParam param;
    param.m_command = Strings({"sleep", "300"});
    ASSERT_TRUE(converter->Execute(&param));
    const int pid = g_ffmpegProcess->GetChildPid();
    converter.reset();
    ASSERT_TRUE(PumpUntil([&] { return g_ffmpegProcess == nullptr; }))
        << "the conversion process was never deleted";
    EXPECT_FALSE(platform::ChildIsRunning(pid)) << "sleep " << pid;
    // What its end posted, had it called the converter, is queued by now.
    ASSERT_TRUE(PumpUntilSettled()) << "events kept coming";
    ASSERT_EQ(watcher.events.size(), 1u) << watcher.EventsText();
    EXPECT_EQ(watcher.events[0].id, ID_CONVERT_START);
}

TEST(FFmpegConverter, CommandNameIsTheProgramsFileNameWithoutFolderAndExtension)
{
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
