// Framepick's command line, info file, summary, exit codes and the argument vectors it
// gives its tools, seen through recording stand-ins for ffmpeg and mplayer that lie
// beside a copy of the program.
#include "FramepickRunner.h"
#include "StringList.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/textfile.h>
#include <wx/tokenzr.h>

#include <sys/stat.h>
#include <vector>

namespace {

// Writes each argument of each call to "<tool>.log" beside itself; as ffmpeg it
// describes a 65 s file when asked only for a description. It makes no frames.
const char* const kRecordingTool = "#!/bin/sh\n"
                                   "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.log\"\n"
                                   "printf '%s\\n' '--end--' >> \"$0.log\"\n"
                                   "if [ $# -eq 2 ]; then echo '  Duration: 00:01:05.02, start: "
                                   "0.000000, bitrate: 9 kb/s' >&2; fi\n"
                                   "exit 1\n";

class FramepickWithRecordingTools : public ::testing::Test {
protected:
    // Owns the scratch tree; every path below lies under it, so each test starts with empty logs
    // and folders.
    TempFolder root{"framepick"};
    wxString cores, program, home, output, input;

    void SetUp() override
    {
        cores = root.MakeDir("cores");
        program = cores + "/Framepick";
        // The copy gets execute rights because the test then runs it as its own file rather than
        // through the installed program.
        ASSERT_TRUE(wxCopyFile(ProgramDir() + "/cores/Framepick", program)) << program;
        ::chmod(program.fn_str(), 0755);
        for (const char* tool : {"ffmpeg", "mplayer"}) {
            // Both tools are the same script. Each appends to its own "<tool>.log" because the
            // script writes to "$0.log".
            const wxString path = root.WriteFile(wxString("cores/") + tool, kRecordingTool);
            ::chmod(path.fn_str(), 0755);
        }
        // The home folder holds Framepick's temp folder (see Temp). Tests that reassign home
        // before a run move that folder with it.
        home = root.MakeDir("home");
        output = root.MakeDir("out");
        input = root.WriteFile("media/clip.mp4", std::string(4096, 'v'));
    }

    // Used with a file name appended, as in Temp() + "thumb03.bmp", so it ends with a separator.
    wxString Temp() const { return FramepickTempDir(home); }

    // folder is passed as the run's folder. The odd-names test gives a bare file name with it and
    // expects the tools to get media + "/" + name.
    FramepickResult Run(const wxArrayString& args, const wxString& folder = wxString())
    {
        // Every Run uses the same program and home fields, so a test that changes home first
        // changes the temp folder for every later run.
        FramepickRun run;
        run.program = program;
        run.home = home;
        run.folder = folder;
        run.replacePath = true; // only the stand-ins beside the copy can be found
        return RunFramepick(run, args);
    }

    // The argument vectors of every call of the tool, in order.
    std::vector<wxArrayString> Calls(const wxString& tool) const
    {
        std::vector<wxArrayString> calls;
        wxTextFile log;
        // Tests delete the log between cases with wxRemoveFile; otherwise calls pile up across
        // runs, and several tests count on exactly that.
        if (!wxFileExists(cores + "/" + tool + ".log") || !log.Open(cores + "/" + tool + ".log"))
            return calls;
        wxArrayString current;
        for (size_t i = 0; i < log.GetLineCount(); ++i) {
            // Arguments are compared whole, so an argument that itself is "--end--" would split a
            // call; no test passes one.
            if (log[i] == "--end--") {
                calls.push_back(current);
                current.clear();
            } else {
                current.Add(log[i]);
            }
        }
        return calls;
    }

    // Every call of the tool, one a line with its arguments in brackets, for a failure
    // message; "no calls" when there was none.
    wxString CallsText(const wxString& tool) const
    {
        // Each argument sits in brackets so that spaces, quotes and empty arguments show in a
        // failure message.
        wxString text;
        for (const wxArrayString& call : Calls(tool)) {
            text += tool + ":";
            for (const wxString& argument : call)
                text += " [" + argument + "]";
            text += "\n";
        }
        // Never empty, so a failure message always says something about the tool.
        return text.empty() ? wxString("no calls of " + tool) : text;
    }

    // The values that follow each appearance of option in a call ("-ss": the start
    // seconds of an mplayer call; "-i": the files an ffmpeg call reads).
    static wxArrayString ValuesOf(const wxString& option, const wxArrayString& call)
    {
        // Example: {"-i","a","-ss","4","-i","b"} with "-i" gives {"a","b"}.
        wxArrayString values;
        // The bound i + 1 < size keeps the read of call[i + 1] inside the vector; an option as the
        // last argument gives no value.
        for (size_t i = 0; i + 1 < call.size(); ++i)
            if (call[i] == option)
                values.Add(call[i + 1]);
        return values;
    }

    // True when every ffmpeg call so far reads path and nothing else.
    bool FfmpegReadsOnly(const wxString& path) const
    {
        // Reads the log once and checks every "-i" value of every call against path.
        const auto calls = Calls("ffmpeg");
        for (const wxArrayString& call : calls)
            for (const wxString& read : ValuesOf("-i", call))
                if (read != path)
                    return false;
        // With no calls the loop proves nothing, so the result is false: a run that never started
        // ffmpeg does not pass.
        return !calls.empty();
    }

    // The name of the two-line info file that Framepick reads in its temp folder. The refused-runs
    // test removes it before each case so that no info file from an earlier case takes effect.
    wxString InfoFilePath() const { return Temp() + "_info.Clipfolio.utf8.txt"; }

    // Writes to the fixed path home/.Reelkeep10.dir/temp under root, whatever home holds now, in
    // UTF-8 so that non-ASCII paths keep their bytes. The bytes go as given, so tests add their
    // own byte-order mark and CRLF line ends.
    wxString WriteInfoFile(const wxString& bytes)
    {
        return root.WriteFile("home/.Reelkeep10.dir/temp/_info.Clipfolio.utf8.txt",
                              std::string(bytes.utf8_str()));
    }
};

// The stand-in makes no frames, so the seeked run is followed by the series that decodes
// the whole file, as for a file whose seeked frames cannot be proved.
TEST_F(FramepickWithRecordingTools, FfmpegSeriesIsSeekedFirstThenDecodesTheWholeFile)
{
    // Duration 25 s and 2 images: the image step is 25 / 2 = 12.5 s, and the whole-file rate below
    // is 2/25 = 0.08.
    FramepickResult r = Run(Strings(
        {"-d", "25", "-c", "2", "-s", "160x120", "-m", "10", "-o", output, "-i", "id", input}));
    EXPECT_EQ(r.code, 0) << r.err;
    // Two calls: first the seeked run, then the whole-file fallback after no frames appear.
    auto calls = Calls("ffmpeg");
    // Each seek in the expected vector lies 2 s before its trim end: 12.250 - 2 = 10.250, and
    // 24.750 - 2 = 22.750.
    ASSERT_EQ(calls.size(), 2u) << CallsText("ffmpeg");
    // Image k: the first frame whose end reaches (k - 0.1) x 12.5 s, in ticks of 12.5 s
    // (rate 2/25) kept to 1/65536 of a tick, checked against the frame before it.
    const auto filter = [](const char* end, const char* out, const char* previous,
                           const char* before) {
        // Builds the expected -vf text piece by piece; only end, the two ld(3) comparisons and the
        // trailing factor change between the two images.
        return wxString("trim=end=") + end +
            ",setpts='st(3,round(PTS*TB*131072/25)/65536);"
            "st(3,ld(3)+(2*gt(ld(3),0)-1)/131072);st(4,1/(FRAME_RATE*(25/2)));"
            "st(5,gte((ld(3)-" +
            out + ")+ld(4),-1.1));st(2,ld(5)*(1-ld(0))*" + before +
            "*lt(ld(4),0.4));st(0,ld(5));st(1,gte((ld(3)-" + previous +
            ")+ld(4),-1.1));if(ld(2),PTS,-1)',select='if(gte(pts,0)*ld(0),1,0*st(0,max(ld(0),"
            "key)))'";
    };
    // clang-format off
    EXPECT_EQ(calls[0], Strings({
        "-copyts", "-start_at_zero",
        "-threads", "2", "-noaccurate_seek", "-ss", "10.250", "-i", input,
        "-threads", "2", "-noaccurate_seek", "-ss", "22.750", "-i", input,
        "-map", "0:V:0", "-vf", filter("12.250000", "2", "1", "gte(N,2)"), "-frames:v", "1",
        "-fps_mode", "passthrough", "-s", "160x120", "-f", "image2", "-update", "1",
        Temp() + "thumb03.bmp",
        "-map", "1:V:0", "-vf", filter("24.750000", "3", "2", "ld(1)"), "-frames:v", "1",
        "-fps_mode", "passthrough", "-s", "160x120", "-f", "image2", "-update", "1",
        Temp() + "thumb04.bmp"}));
    // clang-format on
    EXPECT_EQ(calls[1],
              Strings({"-i", input, "-vframes", "4", "-f", "image2", "-r", "0.080000", "-s",
                       "160x120", Temp() + "thumb%02d.bmp"}));
    // The fallback announces itself on standard error, so a failed seeked run is visible in logs.
    EXPECT_NE(r.err.Find("the whole file is decoded instead"), wxNOT_FOUND) << r.err;
    EXPECT_TRUE(Calls("mplayer").empty()) << CallsText("mplayer");
}

// Images under 4 s apart, or more than 20 of them, come from the whole-file series alone.
TEST_F(FramepickWithRecordingTools, ShortStepsAndLongStripsDecodeTheWholeFileAtOnce)
{
    // calls is the expected number of ffmpeg calls: 1 means only the whole-file series, 2 means
    // the seeked run and then the series.
    struct Case {
        const char* duration;
        const char* counts;
        size_t calls;
    };
    // Steps: 15 / 4 = 3.75 s is under 4, so one call; 16 / 4 = 4 s gives two; 600 / 20 = 30 s
    // gives two; 21 images exceed 20, so one call despite long steps.
    const Case cases[] = {{"15", "4", 1}, {"16", "4", 2}, {"600", "20", 2}, {"600", "21", 1}};
    for (const Case& c : cases) {
        // The log is cleared per case, so the count covers this run only.
        wxRemoveFile(cores + "/ffmpeg.log");
        Run(Strings(
            {"-d", c.duration, "-c", c.counts, "-m", "10", "-o", output, "-i", "id", input}));
        auto calls = Calls("ffmpeg");
        ASSERT_EQ(calls.size(), c.calls) << c.duration << " " << c.counts << "\n"
                                         << CallsText("ffmpeg");
        // The last call starts with "-i", the argument shape of the whole-file series rather than
        // the seeked run's "-copyts".
        EXPECT_EQ(calls.back()[0], "-i") << c.duration << " " << c.counts;
    }
}

TEST_F(FramepickWithRecordingTools, MplayerListsTheInputOncePerImageWithItsStart)
{
    // Method 0 with 12 s and 4 images gives a 3 s step and no ffmpeg call at all.
    FramepickResult r =
        Run(Strings({"-d", "12", "-c", "4", "-m", "0", "-o", output, "-i", "id", input}));
    EXPECT_EQ(r.code, 0) << r.err;
    auto calls = Calls("mplayer");
    ASSERT_EQ(calls.size(), 1u) << CallsText("mplayer");
    // Temp() without its trailing separator is the form expected after outdir=.
    wxString folder = Temp();
    folder.RemoveLast();
    // The outdir value carries its UTF-8 byte length between percent signs, mplayer's form for a
    // suboption value that may hold separators. The twelve fixed arguments put each image's input
    // at index 12 + 3k and its start at 14 + 3k.
    wxArrayString expected = Strings(
        {"-endpos", "12", "-vo",
         wxString::Format("jpeg:quality=75:outdir=%%%zu%%", folder.utf8_str().length()) + folder,
         "-vf", "framestep=I", "-frames", "1", "-ao", "null", "-vf", "scale="});
    // Starts 0, 3, 6 and 9, one per image, each after its own copy of the input.
    for (const char* start : {"0", "3", "6", "9"}) {
        expected.Add(input);
        expected.Add("-ss");
        expected.Add(start);
    }
    EXPECT_EQ(calls[0], expected);
    EXPECT_TRUE(Calls("ffmpeg").empty()) << CallsText("ffmpeg");
}

TEST_F(FramepickWithRecordingTools, MplayerSkipsTheFirstFourSecondsOfLongSteps)
{
    // 120 s and 4 images give a 30 s step; the first start moves from 0 to 4, and the others stay
    // at 30, 60 and 90.
    Run(Strings(
        {"-d", "120", "-c", "4", "-s", "160x120", "-m", "1", "-o", output, "-i", "id", input}));
    auto calls = Calls("mplayer");
    ASSERT_EQ(calls.size(), 1u) << CallsText("mplayer");
    // Index 0 is "-endpos", so index 1 is its value.
    EXPECT_EQ(ValuesOf("-ss", calls[0]), Strings({"4", "30", "60", "90"}));
    EXPECT_EQ(calls[0][1], "36"); // method 1 plays longer
    // The size given as -s 160x120 becomes mplayer's scale=160:120 filter.
    EXPECT_NE(calls[0].Index("scale=160:120"), wxNOT_FOUND);
}

TEST_F(FramepickWithRecordingTools, StillPictureGetsOneFrameFromTheStart)
{
    // Duration 0 asks for 5 images, but the summary and the call show only one.
    FramepickResult r = Run(
        Strings({"-d", "0", "-c", "5", "-s", "80x60", "-m", "0", "-o", output, "-i", "id", input}));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.Find("output image counts:\t1\n"), wxNOT_FOUND);
    auto calls = Calls("ffmpeg");
    ASSERT_EQ(calls.size(), 1u) << CallsText("ffmpeg");
    // A single frame to "thumb.bmp" with rate 1, with no numbered pattern.
    EXPECT_EQ(calls[0],
              Strings({"-i", input, "-vframes", "1", "-f", "image2", "-r", "1", "-s", "80x60",
                       Temp() + "thumb.bmp"}));
    EXPECT_TRUE(Calls("mplayer").empty()) << CallsText("mplayer");
}

TEST_F(FramepickWithRecordingTools, UnknownLengthIsAskedOfFfmpegFirst)
{
    // No -d, so the length is unknown.
    FramepickResult r = Run(Strings({"-c", "1", "-m", "0", "-o", output, "-i", "id", input}));
    EXPECT_EQ(r.code, 0) << r.err;
    auto probes = Calls("ffmpeg");
    ASSERT_EQ(probes.size(), 1u) << CallsText("ffmpeg");
    EXPECT_EQ(probes[0], Strings({"-i", input}));
    EXPECT_NE(r.out.Find("input movie duration(sec):\t65\n"), wxNOT_FOUND);
    auto calls = Calls("mplayer");
    ASSERT_EQ(calls.size(), 1u) << CallsText("mplayer");
    // One image of a 65 s file starts at 4, as with the long steps above.
    EXPECT_EQ(ValuesOf("-ss", calls[0]), Strings({"4"}));

    // "-d -1" is the value -1, not an option
    r = Run(Strings({"-d", "-1", "-c", "1", "-m", "0", "-o", output, "-i", "id", input}));
    // The log was not cleared, so 2 calls means the second run probed once more.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Calls("ffmpeg").size(), 2u) << CallsText("ffmpeg");
}

TEST_F(FramepickWithRecordingTools, ExtensionDecidesTheToolForTransportStreamsAndWmv)
{
    struct Case {
        const char* name;
        const char* method;
        const char* tool;
    };
    // Extension and method together choose the tool: transport streams (any case of the extension)
    // take ffmpeg even with methods 0 and 3, WMV takes mplayer even with 10 and 12, and .mp4
    // follows the method, 10 for ffmpeg and 9 for mplayer.
    const Case cases[] = {
        {"a.M2TS", "0", "ffmpeg"},  {"b.mts", "3", "ffmpeg"},  {"c.wmv", "10", "mplayer"},
        {"d.WMV", "12", "mplayer"}, {"e.mp4", "10", "ffmpeg"}, {"f.mp4", "9", "mplayer"},
    };
    for (const Case& c : cases) {
        wxRemoveFile(cores + "/ffmpeg.log");
        wxRemoveFile(cores + "/mplayer.log");
        // A separate file per case, since the extension is what the case varies.
        const wxString file = root.WriteFile(wxString("media/") + c.name, std::string(4096, 'v'));
        Run(Strings({"-d", "30", "-c", "3", "-m", c.method, "-o", output, "-i", "id", file}));
        // Whichever tool is expected, the other must stay silent.
        const wxString other = wxString(c.tool) == "ffmpeg" ? "mplayer" : "ffmpeg";
        EXPECT_FALSE(Calls(c.tool).empty()) << c.name << ": " << CallsText(c.tool);
        EXPECT_TRUE(Calls(other).empty()) << c.name << ": " << CallsText(other);
    }
}

TEST_F(FramepickWithRecordingTools, SummaryLinesShowTheRun)
{
    // -a sets the app name line and -i the image id; every other line echoes an option.
    FramepickResult r = Run(Strings({"-a", "Clipfolio.app", "-m", "10", "-d", "90", "-c", "3", "-s",
                                     "96x72", "-y", "-o", output, "-i", "3f009a", input}));
    EXPECT_EQ(r.code, 0) << r.err;
    // The whole of standard output is compared, so any added, reordered or reworded line breaks
    // this test.
    EXPECT_EQ(r.out,
              "app name: Clipfolio.app\n"
              "Input files: " +
                  input +
                  "\n"
                  "input movie duration(sec):\t90\n"
                  "output dir:\t" +
                  output +
                  "\n"
                  "output image id:\t3f009a\n"
                  "output image size (WxH):\t96x72\n"
                  "output image counts:\t3\n"
                  "snapshot method:\t10\n"
                  "overwrite exist file:\tno\n");
}

TEST_F(FramepickWithRecordingTools, MissingIdentifierBecomesTheFingerprintFromTheStart)
{
    // 17 steps of 100 bytes: samples at 100, 201, 302 ... each byte its offset's low digit
    std::string bytes(1700, '\0');
    // Byte i holds i mod 256.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i % 256);
    const wxString file = root.WriteFile("media/f.mp4", bytes);
    // No -i, so the id comes from the file's bytes.
    FramepickResult r = Run(Strings({"-d", "10", "-c", "1", "-m", "10", "-o", output, file}));
    wxString expected;
    // Sixteen samples at offsets (i + 1) × 100 + i, taken modulo 256 and written as hex: i = 0
    // gives offset 100 and "64", i = 1 gives 201 and "c9", i = 2 gives 302 → 46 and "2e"; 32
    // digits in all.
    for (unsigned i = 0; i < 16; ++i)
        expected += wxString::Format("%02x", ((i + 1) * 100 + i) % 256);
    EXPECT_NE(r.out.Find("output image id:\t" + expected + "\n"), wxNOT_FOUND) << r.out;
}

TEST_F(FramepickWithRecordingTools, HelpErrorsAndNegativeLengthsExitWithMinusOne)
{
    struct Case {
        wxArrayString args;
        const char* log;
    };
    // Help, an unknown option, a non-numeric count and a missing input each print the usage text,
    // recognised by its duration line.
    const Case cases[] = {
        {Strings({"-h"}), "Help was given, terminating."},
        {Strings({"-q", input}), "Syntax error detected, aborting."},
        {Strings({"-c", "abc", input}), "Syntax error detected, aborting."},
        {Strings({"-d", "10"}), "Syntax error detected, aborting."},
    };
    for (const Case& c : cases) {
        FramepickResult r = Run(c.args);
        EXPECT_EQ(r.code, 255) << c.log; // -1 as the shell sees it
        EXPECT_NE(r.err.Find(c.log), wxNOT_FOUND) << r.err;
        EXPECT_NE(r.err.Find("input movie duration(sec)"), wxNOT_FOUND) << "the usage text";
        // Nothing goes to standard output on these exits, so callers that parse the summary see
        // none.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    // A negative length other than -1 is refused before any tool starts.
    FramepickResult r = Run(Strings({"-d", "-5", "-o", output, "-i", "id", input}));
    EXPECT_EQ(r.code, 255) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_TRUE(Calls("ffmpeg").empty()) << CallsText("ffmpeg");
    EXPECT_TRUE(Calls("mplayer").empty()) << CallsText("mplayer");
}

TEST_F(FramepickWithRecordingTools, TwoLineInfoFileReplacesOutputAndInput)
{
    // A .wmv input, so the tool chosen shows which input file the run used.
    const wxString other = root.WriteFile("media/other name.wmv", std::string(4096, 'w'));
    const wxString otherOut = root.MakeDir("other out");
    // Line one replaces the output folder and line two the input; the byte-order mark and CRLF
    // line ends must be stripped for the paths to match.
    WriteInfoFile(wxString::FromUTF8("\xEF\xBB\xBF") + otherOut + "\r\n" + other +
                  "\r\n"); // with a byte-order mark
    // An existing last image in the info file's folder makes the run report it, which proves the
    // output folder came from the info file.
    wxFile(otherOut + "/id_03.jpg", wxFile::write).Write("x", 1);
    FramepickResult r =
        Run(Strings({"-d", "30", "-c", "3", "-m", "10", "-o", output, "-i", "id", input}));
    // The summary still echoes the command line's input.
    EXPECT_EQ(r.code, 0) << r.err;
    // the summary shows the command line; the work uses the info file
    EXPECT_NE(r.out.Find("Input files: " + input + "\n"), wxNOT_FOUND);
    EXPECT_NE(r.out.Find(otherOut + "/id_03.jpg is already exist.\n"), wxNOT_FOUND) << r.out;
    wxRemoveFile(otherOut + "/id_03.jpg");

    // With that image gone, this run does the work.
    Run(Strings({"-d", "30", "-c", "3", "-m", "10", "-o", output, "-i", "id", input}));
    auto calls = Calls("mplayer"); // the info file's .wmv decides the tool
    ASSERT_EQ(calls.size(), 1u) << CallsText("mplayer");
    // Index 12 is the first image's input (see the mplayer layout above).
    EXPECT_EQ(calls[0][12], other);
    EXPECT_TRUE(Calls("ffmpeg").empty()) << CallsText("ffmpeg");
}

TEST_F(FramepickWithRecordingTools, InfoFileOfOneOrThreeLinesIsIgnored)
{
    const wxString other = root.WriteFile("media/other.wmv", std::string(4096, 'w'));
    // A single line and three lines are both ignored, so ffmpeg reads only the command line's
    // .mp4.
    for (const wxString& text : {output + "/x\r\n", output + "/x\r\n" + other + "\r\nthird\r\n"}) {
        wxRemoveFile(cores + "/ffmpeg.log");
        WriteInfoFile(text);
        Run(Strings({"-d", "30", "-c", "3", "-m", "10", "-o", output, "-i", "id", input}));
        EXPECT_TRUE(FfmpegReadsOnly(input)) << CallsText("ffmpeg");
    }
}

TEST_F(FramepickWithRecordingTools, ExistingLastImageSkipsTheWork)
{
    // With 3 images, the last one is id_03.jpg; its presence stops the run before any tool.
    wxFile(output + "/id_03.jpg", wxFile::write).Write("x", 1);
    FramepickResult r =
        Run(Strings({"-d", "30", "-c", "3", "-m", "10", "-o", output, "-i", "id", input}));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.out.EndsWith(output + "/id_03.jpg is already exist.\n")) << r.out;
    EXPECT_TRUE(Calls("ffmpeg").empty()) << CallsText("ffmpeg");

    // a still picture looks at image 01 only
    r = Run(Strings({"-d", "0", "-c", "3", "-o", output, "-i", "id", input}));
    EXPECT_EQ(Calls("ffmpeg").size(), 1u) << CallsText("ffmpeg");
    wxFile(output + "/id_01.jpg", wxFile::write).Write("x", 1);
    // The log is not cleared, so the count staying at 1 shows this run started no tool.
    r = Run(Strings({"-d", "0", "-c", "3", "-o", output, "-i", "id", input}));
    EXPECT_TRUE(r.out.EndsWith(output + "/id_01.jpg is already exist.\n")) << r.out;
    EXPECT_EQ(Calls("ffmpeg").size(), 1u) << CallsText("ffmpeg");

    // only the number is formatted into the name
    const wxString odd = root.MakeDir("o%d");
    wxFile(odd + "/x%s_02.jpg", wxFile::write).Write("x", 1);
    // 2 images, so the checked name is x%s_02.jpg.
    r = Run(Strings({"-d", "30", "-c", "2", "-o", odd, "-i", "x%s", input}));
    EXPECT_TRUE(r.out.EndsWith(odd + "/x%s_02.jpg is already exist.\n")) << r.out;
}

// A missing tool left only "no thumbnail" marks: nothing said which program was missing.
TEST_F(FramepickWithRecordingTools, AMissingToolIsNamedWithWhereItWasLookedFor)
{
    for (const char* tool : {"mplayer", "ffmpeg"}) {
        const wxString path = cores + "/" + tool;
        // Each tool is renamed away in turn and restored at the end, so the next loop pass finds
        // it again.
        ASSERT_TRUE(wxRenameFile(path, path + ".away")) << path;
        // Method 10 needs ffmpeg and method 0 needs mplayer, so the run needs exactly the missing
        // tool.
        FramepickResult r =
            Run(Strings({"-d", "30", "-c", "3", "-m", wxString(tool) == "ffmpeg" ? "10" : "0", "-o",
                         output, "-i", "id", input}));
        EXPECT_EQ(r.code, 0) << r.err;
        // The message gives both places searched, the program's folder and PATH.
        EXPECT_NE(
            r.err.Find(wxString(tool) + " was not found: looked for " + path + " and on PATH.\n"),
            wxNOT_FOUND)
            << r.err;
        ASSERT_TRUE(wxRenameFile(path + ".away", path)) << path;
    }
}

TEST_F(FramepickWithRecordingTools, NoImagesAskedStartsNoTool)
{
    // Counts 0 and -2, each with both methods: none of the four runs may start a tool.
    for (const char* counts : {"0", "-2"}) {
        FramepickResult r =
            Run(Strings({"-d", "30", "-c", counts, "-m", "10", "-o", output, "-i", "id", input}));
        EXPECT_EQ(r.code, 0) << r.err;
        Run(Strings({"-d", "30", "-c", counts, "-m", "0", "-o", output, "-i", "id", input}));
    }
    EXPECT_TRUE(Calls("ffmpeg").empty()) << CallsText("ffmpeg");
    EXPECT_TRUE(Calls("mplayer").empty()) << CallsText("mplayer");
}

// Frames left by a killed run, or made for another file, must never become images.
TEST_F(FramepickWithRecordingTools, StaleWorkFilesNeverBecomeImages)
{
    struct Case {
        const char* method;
        const char* duration;
        const char* stale;
    };
    const Case cases[] = {
        {"0", "30", "00000001.jpg"},
        {"10", "30", "thumb03.jpg"},
        {"10", "0", "thumb.jpg"},
    };
    // A temp file that is not a frame must survive all three runs.
    const wxString keep = root.WriteFile("home/.Reelkeep10.dir/temp/CommandLog.txt", "kept");
    for (const Case& c : cases) {
        const wxString stale =
            root.WriteFile(wxString("home/.Reelkeep10.dir/temp/") + c.stale, "old frame");
        FramepickResult r = Run(Strings(
            {"-d", c.duration, "-c", "1", "-m", c.method, "-o", output, "-i", "id", input}));
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_FALSE(wxFileExists(output + "/id_01.jpg")) << c.stale;
        // The planted frame is removed as well as not used.
        EXPECT_FALSE(wxFileExists(stale)) << c.stale;
    }
    EXPECT_TRUE(wxFileExists(keep)) << keep;
}

TEST_F(FramepickWithRecordingTools, OddInputNamesReachTheToolsAsOneAbsolutePath)
{
    const wxString media = root.MakeDir("media");
    // A leading "-" with quotes and spaces, a colon with non-ASCII letters, and a leading "~" must
    // each reach the tools as one path.
    for (const wxString& name : {wxString("-x \"q\" it's a b.mp4"),
                                 wxString::FromUTF8("Fähre: ö.mp4"), wxString("~x.mp4")}) {
        wxRemoveFile(cores + "/ffmpeg.log");
        wxRemoveFile(cores + "/mplayer.log");
        root.WriteFile("media/" + name, std::string(4096, 'v'));
        // "--" ends the options, so the dash-led name is read as the input; it is given relative
        // to media and run from that folder.
        Run(Strings({"-d", "30", "-c", "2", "-m", "10", "-o", output, "-i", "id", "--", name}),
            media);
        Run(Strings({"-d", "30", "-c", "2", "-m", "0", "-o", output, "-i", "id", "--", name}),
            media);
        auto mp = Calls("mplayer");
        ASSERT_EQ(mp.size(), 1u) << CallsText("mplayer");
        // ffmpeg must get the joined absolute path and nothing split from it.
        EXPECT_TRUE(FfmpegReadsOnly(media + "/" + name)) << CallsText("ffmpeg");
        // Indexes 12 and 15 hold the input of the first and second image.
        EXPECT_EQ(mp[0][12], media + "/" + name);
        EXPECT_EQ(mp[0][15], media + "/" + name);
    }
}

TEST_F(FramepickWithRecordingTools, NonAsciiNamesSurviveAMissingLocale)
{
    const wxString file =
        root.WriteFile(wxString::FromUTF8("media/Fähre ö.mp4"), std::string(4096, 'v'));
    FramepickRun run;
    run.program = program;
    run.home = home;
    run.replacePath = true;
    // The C locale with an empty LANG: the non-ASCII path must still survive as UTF-8.
    run.environment = Strings({"LC_ALL=C", "LANG="});
    FramepickResult r =
        RunFramepick(run, Strings({"-d", "30", "-c", "2", "-m", "10", "-o", output, file}));
    EXPECT_NE(r.out.Find("Input files: " + file + "\n"), wxNOT_FOUND) << r.out;
    // The file is all 'v' bytes, so every fingerprint sample is 0x76 and the id is "76" sixteen
    // times.
    EXPECT_NE(r.out.Find("output image id:\t76767676767676767676767676767676\n"), wxNOT_FOUND)
        << r.out;
    EXPECT_TRUE(FfmpegReadsOnly(file)) << CallsText("ffmpeg");
}

TEST_F(FramepickWithRecordingTools, TempFolderReachesMplayerAsOneValue)
{
    // A home folder with a space, a colon and both quote kinds; Temp() follows the new home.
    home = root.MakeDir("ho me:q'\"x");
    Run(Strings({"-d", "30", "-c", "2", "-m", "0", "-o", output, "-i", "id", input}));
    auto calls = Calls("mplayer");
    ASSERT_EQ(calls.size(), 1u) << CallsText("mplayer");
    wxString folder = Temp();
    folder.RemoveLast();
    // Index 3 is the -vo value; the length prefix keeps the colon and the quotes inside one value.
    EXPECT_EQ(calls[0][3],
              wxString::Format("jpeg:quality=75:outdir=%%%zu%%", folder.utf8_str().length()) +
                  folder);

    // a ',' would split mplayer's list of outputs: no run, and a line that says why
    home = root.MakeDir("a,b");
    // Cleared so the check below sees only the refused run.
    wxRemoveFile(cores + "/mplayer.log");
    FramepickResult r =
        Run(Strings({"-d", "30", "-c", "2", "-m", "0", "-o", output, "-i", "id", input}));
    // The refusal exits 0, unlike the refused runs below, and gives a line naming the comma.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Calls("mplayer").empty()) << CallsText("mplayer");
    EXPECT_NE(r.err.Find("','"), wxNOT_FOUND) << r.err;
}

// Inputs that would hang a tool, counts that exhaust memory and names that point
// outside the output folder (or make it the root folder) were run as any other.
TEST_F(FramepickWithRecordingTools, RefusedRunsStartNoToolAndSayWhy)
{
    const wxString fifo = root.File("media/pipe.mp4");
    // A named pipe with a media extension; opening it could block, so Framepick must refuse it
    // first.
    ASSERT_EQ(::mkfifo(fifo.fn_str(), 0600), 0);
    const wxString folder = root.MakeDir("media/folder.mp4");
    struct Case {
        wxArrayString args;
        wxString info; // the info file's text; empty: none
        const char* why;
    };
    // Each case gives the text its error must contain: non-regular inputs (pipe, device, folder,
    // including one from the info file), an empty input, counts of 1000 or more, an empty output
    // folder (also from an info file's empty first line), and ids containing '/'.
    const Case cases[] = {
        {Strings({"-d", "30", "-c", "2", "-o", output, "-i", "id", fifo}), "", "regular file"},
        {Strings({"-c", "2", "-m", "10", "-o", output, "-i", "id", fifo}), "", "regular file"},
        {Strings({"-d", "0", "-o", output, "-i", "id", "/dev/zero"}), "", "regular file"},
        {Strings({"-d", "30", "-c", "2", "-o", output, "-i", "id", folder}), "", "regular file"},
        {Strings({"-d", "30", "-c", "2", "-o", output, "-i", "id", input}),
         output + "\r\n" + fifo + "\r\n", "regular file"},
        {Strings({"-d", "30", "-c", "2", "-o", output, "-i", "id", ""}), "", "input file is empty"},
        {Strings({"-d", "30", "-c", "1000", "-o", output, "-i", "id", input}), "", "999"},
        {Strings({"-d", "30", "-c", "100000", "-m", "0", "-o", output, "-i", "id", input}), "",
         "999"},
        {Strings({"-d", "30", "-c", "2147483647", "-o", output, "-i", "id", input}), "", "999"},
        {Strings({"-d", "30", "-c", "2", "-o", "", "-i", "id", input}), "", "output dir is empty"},
        {Strings({"-d", "0", "-o", "", "-i", "id", input}), "", "output dir is empty"},
        {Strings({"-d", "30", "-c", "2", "-o", output, "-i", "id", input}), "\r\n" + input + "\r\n",
         "output dir is empty"},
        {Strings({"-d", "30", "-c", "2", "-o", output, "-i", "../id", input}), "", "'/'"},
        {Strings({"-d", "0", "-o", output, "-i", "a/b", input}), "", "'/'"},
    };
    for (const Case& c : cases) {
        // The trace names the last two arguments and the info text, so a failing case can be told
        // apart.
        SCOPED_TRACE(c.args[c.args.size() - 2] + " " + c.args.Last() + " / " + c.info);
        // Removed before each case so that an info file from an earlier case cannot change this
        // one.
        wxRemoveFile(InfoFilePath());
        if (!c.info.empty())
            WriteInfoFile(c.info);
        FramepickResult r = Run(c.args);
        EXPECT_EQ(r.code, 255) << r.err;
        EXPECT_NE(r.err.Find(c.why), wxNOT_FOUND) << r.err;
        EXPECT_TRUE(Calls("ffmpeg").empty()) << CallsText("ffmpeg");
        EXPECT_TRUE(Calls("mplayer").empty()) << CallsText("mplayer");
    }
    // Removed so that the last run below uses the command line's paths.
    wxRemoveFile(InfoFilePath());

    // The largest strip is still made.
    FramepickResult r =
        Run(Strings({"-d", "3000", "-c", "999", "-m", "0", "-o", output, "-i", "id", input}));
    EXPECT_EQ(r.code, 0) << r.err;
    auto calls = Calls("mplayer");
    ASSERT_EQ(calls.size(), 1u) << CallsText("mplayer");
    EXPECT_EQ(ValuesOf("-ss", calls[0]).size(), 999u);
}

TEST_F(FramepickWithRecordingTools, ToolsBesideTheProgramComeBeforePath)
{
    const wxString bin = root.MakeDir("bin");
    for (const char* tool : {"ffmpeg", "mplayer"}) {
        const wxString path = root.WriteFile(wxString("bin/") + tool, kRecordingTool);
        ::chmod(path.fn_str(), 0755);
    }
    FramepickRun run;
    run.program = program;
    run.home = home;
    run.replacePath = true;
    run.path = bin;
    RunFramepick(run,
                 Strings({"-d", "30", "-c", "2", "-m", "10", "-o", output, "-i", "id", input}));
    EXPECT_FALSE(Calls("ffmpeg").empty()) << CallsText("ffmpeg");
    // The PATH copy must not have been used while the copy beside the program exists.
    EXPECT_FALSE(wxFileExists(bin + "/ffmpeg.log")) << ReadFileBytes(bin + "/ffmpeg.log");

    // With mplayer gone from beside the program, PATH is the fallback.
    wxRemoveFile(cores + "/mplayer");
    RunFramepick(run, Strings({"-d", "30", "-c", "2", "-m", "0", "-o", output, "-i", "id", input}));
    EXPECT_TRUE(wxFileExists(bin + "/mplayer.log")) << CallsText("mplayer");
}

TEST_F(FramepickWithRecordingTools, MissingToolsGiveNoImagesAndExitZero)
{
    wxRemoveFile(cores + "/ffmpeg");
    wxRemoveFile(cores + "/mplayer");
    struct Case {
        const char* duration;
        const char* method;
        const char* tool;
    };
    // A still picture and an unknown length (-1) both need ffmpeg even with method 0, so the
    // message must name ffmpeg.
    const Case cases[] = {{"30", "10", "ffmpeg"},
                          {"30", "0", "mplayer"},
                          {"0", "0", "ffmpeg"},
                          {"-1", "0", "ffmpeg"}};
    for (const Case& c : cases) {
        FramepickResult r = Run(Strings(
            {"-d", c.duration, "-c", "2", "-m", c.method, "-o", output, "-i", "id", input}));
        // Missing tools are not an error exit.
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.err.Find(c.tool), wxNOT_FOUND) << r.err;
        // No image may appear when no tool ran.
        EXPECT_FALSE(wxFileExists(output + "/id_01.jpg")) << c.tool << ": " << r.out << r.err;
    }
}

} // namespace
