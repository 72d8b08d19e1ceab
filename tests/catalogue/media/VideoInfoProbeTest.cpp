// The media probe on real clips made with ffmpeg, on broken files and odd names, and on
// reports of a stand-in ffmpeg for the forms real clips cannot give.
#include "VideoInfoProcess.h"

#include "FileNames.h"
#include "FileTimes.h"
#include "MediaFixtures.h"
#include "SyncExecute.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "TextPrinter.h"
#include "WorkingFolder.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/tokenzr.h>

#include <sys/stat.h>
#include <utime.h>

#include <memory>
#include <random>

namespace {

// What ffmpeg itself reports for a file, read line by line without the probe's patterns.
struct FfmpegReport {
    // Stays "-1" when no "Duration: " line with three numbers follows an "Input #0, " line, which
    // is the text the probe gives for a file with no length.
    wxString length = "-1";
    wxString video; // text after ": Video: " of the first video stream line
    // Text after ": Audio: " of the first line naming an audio stream, empty when there is none.
    wxString audio;
};

// Runs "ffmpeg -i path" and reads its standard error line by line, giving the expected facts
// without the probe's patterns. The length comes from the first "Duration: " after the "Input #0,
// " line, in whole seconds: "Duration: 00:01:05.20" gives h 0, m 1, s 5, so "65". Video and audio
// keep the rest of the first line holding ": Video: " or ": Audio: ".
FfmpegReport ReportOf(const wxString& path)
{
    wxArrayString argv;
    argv.Add("ffmpeg");
    argv.Add("-i");
    argv.Add(path);
    wxString out, err;
    // The exit status is not looked at: with only an input ffmpeg ends in an error, yet its report
    // on standard error is still complete.
    SyncExecute(argv, &out, &err);
    FfmpegReport report;
    bool inInput = false, haveLength = false;
    wxStringTokenizer lines(err, "\n");
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken();
        // Once set it stays set, so a "Duration: " line before the input line is never taken.
        if (line.StartsWith("Input #0, "))
            inInput = true;
        int h, m, s;
        const int at = line.Find("Duration: ");
        // Each %2d reads at most two digits and all three fields must convert, so "Duration: N/A"
        // leaves the length at "-1"; haveLength keeps the first good line.
        if (inInput && !haveLength && at != wxNOT_FOUND &&
            sscanf(line.Mid(at + 10).utf8_str(), "%2d:%2d:%2d", &h, &m, &s) == 3) {
            report.length = wxString::Format("%d", h * 3600 + m * 60 + s);
            haveLength = true;
        }
        // Contains is checked first, so Find cannot give wxNOT_FOUND here; 9 is the length of ":
        // Video: ".
        if (report.video.empty() && line.Contains(": Video: "))
            report.video = line.Mid(line.Find(": Video: ") + 9);
        if (report.audio.empty() && line.Contains(": Audio: "))
            report.audio = line.Mid(line.Find(": Audio: ") + 9);
    }
    return report;
}

// The probe writes "No Video" or "No Audio" where ffmpeg lists no such stream, so an empty report
// field is turned into that text before comparing.
void ExpectMatchesFfmpeg(const MovieRec& rec, const wxString& path)
{
    const FfmpegReport report = ReportOf(path);
    EXPECT_EQ(rec[MovieRec::MOVIE_LENGTH], report.length);
    EXPECT_EQ(rec[MovieRec::VIDEO], report.video.empty() ? wxString("No Video") : report.video);
    EXPECT_EQ(rec[MovieRec::AUDIO], report.audio.empty() ? wxString("No Audio") : report.audio);
}

// The ProbeReport tests pass the folder of a StandInFfmpeg, so that its cores/ffmpeg script
// supplies the report; the others use ProgramDir().
bool Probe(const wxString& path, MovieRec* rec, const wxString& programFolder = ProgramDir())
{
    return VideoInfoProcess::GetVideoInfoFromFile(path, *rec, programFolder);
}

// Byte count as decimal text, or empty when stat fails, in the form MOVIE_SIZE is compared
// against.
wxString SizeOf(const wxString& path)
{
    struct stat st;
    return ::stat(path.fn_str(), &st) == 0
        ? wxString::Format("%lld", static_cast<long long>(st.st_size))
        : "";
}

} // namespace

// Makes the clips once for the whole suite: a 65 s 160x120 mp4 with audio, a 3 s mkv without audio
// and a 320x240 jpg. Tests may add files to s_folder or change the times of full.mp4, and the
// other tests only read the clips.
class ProbeOfClips : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<TempFolder>("clips");
        ClipOptions full;
        full.seconds = 65;
        full.width = 160;
        full.height = 120;
        full.rate = 10;
        wxString report;
        // A failed ASSERT here leaves only SetUpTestSuite, so the clips after it are not made and
        // the tests using them fail.
        ASSERT_TRUE(MakeClip(s_folder->File("full.mp4"), full, &report)) << report;
        ClipOptions silent = full;
        silent.seconds = 3;
        silent.audio = false;
        ASSERT_TRUE(MakeClip(s_folder->File("silent.mkv"), silent, &report)) << report;
        ASSERT_TRUE(MakeStill(s_folder->File("still.jpg"), 320, 240, &report)) << report;
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    static wxString Clip(const wxString& name) { return s_folder->File(name); }
    static std::unique_ptr<TempFolder> s_folder;
};
std::unique_ptr<TempFolder> ProbeOfClips::s_folder;

TEST_F(ProbeOfClips, ClipWithVideoAndAudio)
{
    const wxString path = Clip("full.mp4");
    // A fixed local time, set as both access and modification time, so that LAST_DATE can be
    // compared with exact text.
    const wxDateTime written(17, wxDateTime::May, 2009, 21, 4, 33);
    utimbuf times{written.GetTicks(), written.GetTicks()};
    ASSERT_EQ(::utime(path.fn_str(), &times), 0);

    MovieRec rec;
    // before and after bracket the probe, so REGIST_DATE, with second precision, must fall between
    // them.
    const wxDateTime before = wxDateTime::Now();
    ASSERT_TRUE(Probe(path, &rec)) << path;
    const wxDateTime after = wxDateTime::Now();

    // 65 seconds of video at 10 frames a second, reported in whole seconds.
    EXPECT_EQ(rec[MovieRec::MOVIE_LENGTH], "65");
    EXPECT_TRUE(rec[MovieRec::VIDEO].StartsWith("h264 ")) << rec[MovieRec::VIDEO];
    EXPECT_TRUE(rec[MovieRec::VIDEO].Contains("160x120")) << rec[MovieRec::VIDEO];
    EXPECT_TRUE(rec[MovieRec::AUDIO].StartsWith("aac ")) << rec[MovieRec::AUDIO];
    ExpectMatchesFfmpeg(rec, path);
    EXPECT_EQ(rec[MovieRec::MOVIE_SIZE], SizeOf(path));

    EXPECT_EQ(rec[MovieRec::LAST_DATE], "2009-05-17 21:04:33");
    wxDateTime created;
    // utime cannot set the creation time, so the expected FILE_DATE is read through the same
    // platform helper.
    ASSERT_TRUE(platform::GetCreationTime(path, &created)) << path;
    EXPECT_EQ(rec[MovieRec::FILE_DATE], created.Format("%Y-%m-%d %H:%M:%S"));
    wxDateTime registered;
    wxString::const_iterator end;
    ASSERT_TRUE(registered.ParseFormat(rec[MovieRec::REGIST_DATE], "%Y-%m-%d %H:%M:%S", &end))
        << rec[MovieRec::REGIST_DATE];
    EXPECT_GE(registered.GetTicks(), before.GetTicks());
    EXPECT_LE(registered.GetTicks(), after.GetTicks());

    // Only the probe's fields are written.
    for (int field : {MovieRec::MOVIE_ID, MovieRec::MOVIE_NAME, MovieRec::MOVIE_PATH,
                      MovieRec::CONTAINER, MovieRec::SCORE, MovieRec::COMMENT1})
        EXPECT_EQ(rec[field], "") << field;
}

TEST_F(ProbeOfClips, VideoOnlyClipAndStillPicture)
{
    MovieRec silent;
    ASSERT_TRUE(Probe(Clip("silent.mkv"), &silent)) << Clip("silent.mkv");
    EXPECT_EQ(silent[MovieRec::MOVIE_LENGTH], "3");
    EXPECT_EQ(silent[MovieRec::AUDIO], "No Audio");
    ExpectMatchesFfmpeg(silent, Clip("silent.mkv"));

    MovieRec still;
    ASSERT_TRUE(Probe(Clip("still.jpg"), &still)) << Clip("still.jpg");
    EXPECT_EQ(still[MovieRec::MOVIE_LENGTH], "0"); // a still picture has a duration of 00:00:00.04
    EXPECT_TRUE(still[MovieRec::VIDEO].StartsWith("mjpeg")) << still[MovieRec::VIDEO];
    EXPECT_EQ(still[MovieRec::AUDIO], "No Audio");
    ExpectMatchesFfmpeg(still, Clip("still.jpg"));
}

TEST_F(ProbeOfClips, SeveralVideoStreamsGiveTheFirst)
{
    // Two video streams, 160x120 then 96x64, both mpeg4; only the first stream's size may appear
    // in VIDEO.
    const wxString path = s_folder->File("two.mkv");
    wxArrayString args;
    for (const char* a :
         {"-f", "lavfi", "-i", "testsrc=duration=2:size=160x120:rate=10", "-f", "lavfi", "-i",
          "testsrc2=duration=2:size=96x64:rate=10", "-map", "0", "-map", "1", "-c:v", "mpeg4"})
        args.Add(a);
    args.Add(path);
    wxString report;
    ASSERT_TRUE(RunFfmpeg(args, &report)) << report;
    MovieRec rec;
    ASSERT_TRUE(Probe(path, &rec)) << path;
    EXPECT_TRUE(rec[MovieRec::VIDEO].Contains("160x120")) << rec[MovieRec::VIDEO];
    ExpectMatchesFfmpeg(rec, path);
}

TEST_F(ProbeOfClips, SmallBrokenAndMissingFiles)
{
    TempFolder folder;
    // A fixed seed gives the same noise bytes on every run.
    std::mt19937 random(20091117);
    std::string noise(65536, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    const std::string clip = ReadFileBytes(Clip("full.mp4"));
    const std::string silent = ReadFileBytes(Clip("silent.mkv"));

    // A file below 1,024 bytes, a missing one and a folder are refused; the record stays as it was.
    for (const wxString& path : {folder.WriteFile("1023.avi", std::string(1023, 'x')),
                                 folder.File("none.avi"), folder.MakeDir("folder.avi")}) {
        // Every field is set to "kept", so any write by a refused probe shows.
        MovieRec rec;
        for (int i = 0; i < MovieRec::FIELD_COUNT; ++i)
            rec[i] = "kept";
        EXPECT_FALSE(Probe(path, &rec)) << path;
        for (int i = 0; i < MovieRec::FIELD_COUNT; ++i)
            EXPECT_EQ(rec[i], "kept") << path << " field " << i;
    }

    // Files that ffmpeg cannot read, or reads in part, are probed for what it reports.
    const struct {
        const char* name;
        std::string bytes;
        // True where ffmpeg finds neither length nor streams, so the probe's default texts are
        // checked too.
        bool unreadable;
    } broken[] = {
        {"1024.avi", std::string(1024, 'x'), true},
        {"noise.mp4", noise, false},
        {"truncated.mp4", clip.substr(0, clip.size() * 2 / 5), true}, // its index is at the end
        {"truncated.mkv", silent.substr(0, silent.size() / 2), false},
    };
    for (const auto& b : broken) {
        SCOPED_TRACE(b.name);
        const wxString path = folder.WriteFile(b.name, b.bytes);
        MovieRec rec;
        // Any file of at least 1,024 bytes is probed even when ffmpeg cannot read it; MOVIE_SIZE
        // is then the byte count, e.g. "1024" for 1024.avi.
        ASSERT_TRUE(Probe(path, &rec)) << path;
        EXPECT_EQ(rec[MovieRec::MOVIE_SIZE], wxString::Format("%zu", b.bytes.size()));
        ExpectMatchesFfmpeg(rec, path);
        if (b.unreadable) {
            EXPECT_EQ(rec[MovieRec::MOVIE_LENGTH], "-1");
            EXPECT_EQ(rec[MovieRec::VIDEO], "No Video");
            EXPECT_EQ(rec[MovieRec::AUDIO], "No Audio");
        }
    }
}

TEST_F(ProbeOfClips, OddNamesAreReadAsTheFiles)
{
    platform::UseFileNameConversion(); // names that are not UTF-8, as the windowed program reads
                                       // them
    TempFolder folder;
    const std::string clip = ReadFileBytes(Clip("silent.mkv"));
    // The working folder is changed so that the bare name, the second path tried below, names the
    // same file.
    ScopedWorkingFolder inFolder(folder.Path());
    ASSERT_TRUE(inFolder.Entered()) << folder.Path();
    // Names beginning with "-" or like "pipe:0" could be taken by ffmpeg as options or sources,
    // and quotes, backslashes and blanks would break a command line built as one text.
    const wxString names[] = {
        "it's \"quoted\".mkv",
        "  spaced  name .mkv",
        "a\\b.mkv",
        wxString::FromUTF8("Ünïcødé 日本語.mkv"),
        "-i.mkv",
        "-h",
        "-",
        "pipe:0",
        "x\" -f null \"y.mkv",
        // Names that look like the lines of ffmpeg's report are not read as the file's facts.
        "Duration: 00:10:00, start: 0.mkv",
        "x: Video: fake\n: Audio: fake.mkv",
        // ... also where the report changes the name: its line ends, control characters
        // and bytes that are not UTF-8.
        "x\rDuration: 00:10:00, start.mkv",
        "x\r  Duration: 00:10:00, start: 0.mkv",
        "y\r\n  Stream #0:1: Audio: fake\r.mkv",
        "z\x01\n  Duration: 00:10:00, q.mkv",
        platform::FileNameText("caf\xe9\n  Duration: 00:10:00, s.mkv"),
    };
    for (const wxString& name : names) {
        SCOPED_TRACE(name.ToStdString(wxConvUTF8));
        // Each name holds the same silent clip, so every probe must give 3 seconds, a video stream
        // and no audio, and "fake" in VIDEO would show text taken from the name.
        folder.WriteFile(name, clip);
        for (const wxString& path :
             {folder.File(name), name}) { // absolute, and relative to the current folder
            MovieRec rec;
            ASSERT_TRUE(Probe(path, &rec)) << path;
            EXPECT_EQ(rec[MovieRec::MOVIE_LENGTH], "3");
            EXPECT_NE(rec[MovieRec::VIDEO], "No Video");
            EXPECT_FALSE(rec[MovieRec::VIDEO].Contains("fake")) << rec[MovieRec::VIDEO];
            EXPECT_EQ(rec[MovieRec::AUDIO], "No Audio");
            EXPECT_EQ(rec[MovieRec::MOVIE_SIZE], wxString::Format("%zu", clip.size()));
        }
    }
}

// A title or comment tag that holds the words of ffmpeg's own lines faked the length and streams.
TEST_F(ProbeOfClips, TagsCannotFakeTheLengthOrStreams)
{
    // An audio-only 3 s clip whose tags hold report-like lines; any video stream, or a length of
    // 600 or 3600, could only come from the tags.
    TempFolder folder;
    const wxString path = folder.File("tagged.mp4");
    wxArrayString args;
    for (const char* a :
         {"-f", "lavfi", "-i", "sine=duration=3", "-metadata", "title=Duration: 00:10:00, start",
          "-metadata", "comment=x\n  Stream #0:0: Video: fake\n  Duration: 01:00:00.00, s",
          "-metadata:s:a:0", "title=Stream #0:9: Video: fake too", "-c:a", "aac"})
        args.Add(a);
    args.Add(path);
    wxString report;
    ASSERT_TRUE(RunFfmpeg(args, &report)) << report;
    MovieRec rec;
    ASSERT_TRUE(Probe(path, &rec)) << path;
    EXPECT_EQ(rec[MovieRec::MOVIE_LENGTH], "3");
    EXPECT_EQ(rec[MovieRec::VIDEO], "No Video");
    EXPECT_TRUE(rec[MovieRec::AUDIO].StartsWith("aac ")) << rec[MovieRec::AUDIO];
}

namespace {

// A program folder whose cores/ffmpeg writes report to standard error and its arguments,
// one a line, to cores/ffmpeg.args.
class StandInFfmpeg {
public:
    // The script writes its arguments into "$0.args", copies "$0.report" to standard error and
    // exits 1; with executable false its mode is 0644, so it cannot be started.
    explicit StandInFfmpeg(bool executable = true)
    {
        const wxString script = "#!/bin/sh\n"
                                "printf '%s\\n' \"$@\" > \"$0.args\"\n"
                                "cat \"$0.report\" >&2\n"
                                "exit 1\n";
        const wxString program = m_folder.WriteFile("cores/ffmpeg", script.ToStdString());
        ::chmod(program.fn_str(), executable ? 0755 : 0644);
    }
    wxString Folder() const { return m_folder.Path(); }
    // Sets the text the script prints; it must be written before probing, since the script reads
    // it at each run.
    void Report(const std::string& text) const { m_folder.WriteFile("cores/ffmpeg.report", text); }
    // Empty when the script never ran, since only a run writes cores/ffmpeg.args.
    std::string Arguments() const
    {
        wxString path = m_folder.File("cores/ffmpeg.args");
        return wxFileExists(path) ? ReadFileBytes(path) : std::string();
    }

private:
    // Member initialisers run before the constructor body, so the folder exists when the script is
    // written into it.
    TempFolder m_folder{"program"};
};

} // namespace

// "01:02:03.99" gives 3600 + 120 + 3 = 3723, dropping the fraction; "1:02:03.00" lacks the
// two-digit hour, so the later 00:10:00 gives 600.
TEST(ProbeReport, LengthAndStreamsFromTheReport)
{
    const struct {
        const char* what;
        std::string report;
        const char* length;
        const char* video;
        const char* audio;
    } cases[] = {
        {"usual report",
         "Input #0, avi, from '/m/a.avi':\n  Duration: 01:02:03.99, start: 0.000000, bitrate: 9 "
         "kb/s\n"
         "  Stream #0:0: Video: mpeg4 (FMP4), yuv420p, 640x480\n  Stream #0:1: Audio: mp3, 44100 "
         "Hz\n",
         "3723", "mpeg4 (FMP4), yuv420p, 640x480", "mp3, 44100 Hz"},
        {"first of several streams",
         "Input #0, mkv, from 'x':\n  Duration: 00:00:00.04\n  Stream #0:0: Video: h264, 1x1\n"
         "  Stream #0:1: Video: png\n  Stream #0:2: Audio: opus\n  Stream #0:3: Audio: aac\n",
         "0", "h264, 1x1", "opus"},
        {"short form skipped for a later one",
         "Input #0, mpegts, from 'x':\n  Duration: 1:02:03.00\n  Duration: 00:10:00.00\n", "600",
         "No Video", "No Audio"},
        {"no length",
         "Input #0, mp3, from 'x':\n  Duration: N/A, bitrate: N/A\n  Stream #0:0: Audio: mp3\n",
         "-1", "No Video", "mp3"},
        {"duration before the input line", "  Duration: 00:00:05.00\nInput #0, avi, from 'x':\n",
         "-1", "No Video", "No Audio"},
        {"nothing", "", "-1", "No Video", "No Audio"},
    };
    TempFolder media;
    // 2048 bytes passes the 1,024-byte minimum, so the probe goes on to run the script.
    const wxString path = media.WriteFile("clip.avi", std::string(2048, 'm'));
    StandInFfmpeg ffmpeg;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ffmpeg.Report(c.report);
        MovieRec rec;
        ASSERT_TRUE(Probe(path, &rec, ffmpeg.Folder())) << path;
        EXPECT_EQ(rec[MovieRec::MOVIE_LENGTH], c.length);
        EXPECT_EQ(rec[MovieRec::VIDEO], c.video);
        EXPECT_EQ(rec[MovieRec::AUDIO], c.audio);
    }
}

// The relative name "-y.avi" must reach ffmpeg as the absolute path after "-i", so that it cannot
// be read as an option.
TEST(ProbeReport, RunsCoresFfmpegWithTheAbsolutePath)
{
    TempFolder media;
    media.WriteFile("-y.avi", std::string(2048, 'm'));
    StandInFfmpeg ffmpeg;
    ffmpeg.Report("");
    MovieRec rec;
    {
        ScopedWorkingFolder inMedia(media.Path());
        ASSERT_TRUE(inMedia.Entered()) << media.Path();
        EXPECT_TRUE(Probe("-y.avi", &rec, ffmpeg.Folder())) << media.File("-y.avi");
    }
    EXPECT_EQ(ffmpeg.Arguments(), "-i\n" + media.File("-y.avi").ToStdString(wxConvUTF8) + "\n");
}

// A script that cannot start still leaves a successful probe with the size, the default length and
// stream texts, and a LAST_DATE.
TEST(ProbeReport, ProgramThatCannotStartStillFillsTheRecord)
{
    TempFolder media;
    const wxString path = media.WriteFile("clip.avi", std::string(4096, 'm'));
    StandInFfmpeg ffmpeg(false);
    MovieRec rec;
    ASSERT_TRUE(Probe(path, &rec, ffmpeg.Folder())) << path;
    EXPECT_EQ(rec[MovieRec::MOVIE_SIZE], "4096");
    EXPECT_EQ(rec[MovieRec::MOVIE_LENGTH], "-1");
    EXPECT_EQ(rec[MovieRec::VIDEO], "No Video");
    EXPECT_EQ(rec[MovieRec::AUDIO], "No Audio");
    EXPECT_NE(rec[MovieRec::LAST_DATE], "");
}

// Each field is read from its fixed place, with non-digits ignored: "1x:0y:zz" gives 1 hour, so
// 3600, "12" gives 12 hours, so 43200, and text after the seconds is ignored.
TEST(HhmmssToSec, FieldsAtFixedPlaces)
{
    const std::pair<const char*, const char*> cases[] = {
        {"00:01:05", "65"}, {"01:02:03", "3723"},  {"99:59:59", "359999"},
        {"00:00:00", "0"},  {"1x:0y:zz", "3600"},  {"", "0"},
        {"12", "43200"},    {"00:01:05.99", "65"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VideoInfoProcess::hhmmssToSec(c.first), c.second) << c.first;
}
