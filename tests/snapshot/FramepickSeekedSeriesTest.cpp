// Framepick's ffmpeg series on a table of real clips: the frames of its seeked run are,
// byte for byte, those of the series that decodes the whole file, and it decodes the whole
// file where they cannot all be proved.
#include "FramepickRunner.h"
#include "MediaFixtures.h"
#include "StringList.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/textfile.h>

#include <memory>
#include <sys/stat.h>

namespace {

struct Clip {
    const char* name;
    const char* video; // lavfi source
    int seconds;
    std::initializer_list<ListText> encoding;
};

// Small clips that show what the seeked run must get right; one 1080p clip with a key
// frame every 10 seconds.
const Clip kClips[] = {
    {"hd.mp4",
     "testsrc2=size=1920x1080:rate=25",
     12,
     {"-c:v", "libx264", "-preset", "ultrafast", "-g", "250"}},
    {"bframes.mp4",
     "testsrc2=size=320x240:rate=25",
     50,
     {"-c:v", "libx264", "-preset", "ultrafast", "-bf", "3", "-g", "50"}},
    {"open-gop.mkv",
     "testsrc2=size=320x240:rate=30000/1001",
     40,
     {"-c:v", "libx264", "-preset", "ultrafast", "-x264-params",
      "open-gop=1:keyint=60:min-keyint=60:bframes=3:scenecut=0"}},
    {"mpeg4.avi",
     "testsrc2=size=320x240:rate=5",
     40,
     {"-c:v", "mpeg4", "-g", "25", "-bf", "2", "-q:v", "5"}},
    {"long-gop.m2ts",
     "testsrc2=size=320x240:rate=25",
     40,
     {"-c:v", "libx264", "-preset", "ultrafast", "-bf", "2", "-g", "250"}},
    {"short-gop.m2ts",
     "testsrc2=size=320x240:rate=25",
     40,
     {"-c:v", "libx264", "-preset", "ultrafast", "-bf", "2", "-g", "12"}},
};

bool MakeClipFile(const wxString& path, const Clip& clip, wxString* report)
{
    wxArrayString args = Strings(
        {"-f", "lavfi", "-i", wxString(clip.video) + wxString::Format(":duration=%d", clip.seconds),
         "-f", "lavfi", "-i", wxString::Format("sine=duration=%d", clip.seconds)});
    for (const ListText& a : clip.encoding)
        args.Add(a.text);
    args.Add("-pix_fmt");
    args.Add("yuv420p");
    args.Add(path);
    return RunFfmpeg(args, report);
}

// The real ffmpeg behind a stand-in that notes each call's arguments on one line of
// "ffmpeg.log" and keeps the frames each call left in the temp folder in
// "ffmpeg.frames/<call>/", before Framepick converts and deletes them.
wxString Wrapper(const wxString& temp)
{
    return "#!/bin/sh\n"
           "printf '%s\\n' \"$*\" >> \"$0.log\"\n\"" +
        ProgramDir() + "/cores/ffmpeg\" \"$@\"\ncode=$?\n" +
        "call=\"$0.frames/$(wc -l < \"$0.log\")\"\nmkdir -p \"$call\"\ncp \"" + temp +
        "\"thumb*.bmp \"$call/\" 2>/dev/null\nexit $code\n";
}

struct Case {
    const char* clip;
    int duration;
    int count;
    bool wholeFile; // the seeked frames cannot all be proved
};

const Case kCases[] = {
    {"hd.mp4", 12, 3, false}, // every image's frame ends exactly at its time
    {"bframes.mp4", 40, 5, false}, // ties again, with B-frames
    {"bframes.mp4", 48, 12, false},
    {"bframes.mp4", 30, 5, false}, // ffmpeg's rounding of frame times decides
    {"bframes.mp4", 80, 5, true}, // the file is shorter than its given length
    {"open-gop.mkv", 40, 7, false},
    {"mpeg4.avi", 40, 5, false},
    {"long-gop.m2ts", 40, 5, true}, // the transport stream's seeks miss the key frames
    {"short-gop.m2ts", 40, 5, false},
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.clip << " -d " << c.duration << " -c " << c.count;
}

class FramepickSeekedSeries : public ::testing::TestWithParam<Case> {
protected:
    static std::unique_ptr<TempFolder> media;

    static void SetUpTestSuite() { media = std::make_unique<TempFolder>("seeked-media"); }
    static void TearDownTestSuite() { media.reset(); }

    // The clip of that name, made at its first use: the cases run in shards of their
    // own, and each shard makes only the clips its cases need.
    static wxString MediaClip(const wxString& name, wxString* report)
    {
        const wxString path = media->File(name);
        if (wxFileExists(path))
            return path;
        for (const Clip& clip : kClips)
            if (name == clip.name && MakeClipFile(path, clip, report))
                return path;
        return wxString();
    }

    TempFolder root{"seeked"};
    wxString cores, home, temp;

    void SetUp() override
    {
        cores = root.MakeDir("cores");
        for (const char* file : {"Framepick", "Framepick-images.so"}) {
            ASSERT_TRUE(wxCopyFile(ProgramDir() + "/cores/" + file, cores + "/" + file))
                << cores + "/" + file;
            ::chmod((cores + "/" + file).fn_str(), 0755);
        }
        home = root.MakeDir("home");
        temp = FramepickTempDir(home);
        const wxString wrapper =
            root.WriteFile("cores/ffmpeg", std::string(Wrapper(temp).utf8_str()));
        ::chmod(wrapper.fn_str(), 0755);
    }

    // The argument lines of each call of ffmpeg so far.
    wxArrayString Calls() const
    {
        wxArrayString calls;
        wxTextFile log;
        if (wxFileExists(cores + "/ffmpeg.log") && log.Open(cores + "/ffmpeg.log"))
            for (size_t i = 0; i < log.GetLineCount(); ++i)
                calls.Add(log[i]);
        return calls;
    }
};

std::unique_ptr<TempFolder> FramepickSeekedSeries::media;

TEST_P(FramepickSeekedSeries, SeekedFramesAreThoseOfTheWholeFileSeries)
{
    const Case& c = GetParam();
    const wxString what = wxString::Format("%s -d %d -c %d", c.clip, c.duration, c.count);
    wxString report;
    const wxString clip = MediaClip(c.clip, &report);
    ASSERT_FALSE(clip.empty()) << what << ": the clip was not made: " << report;
    const wxString output = root.MakeDir("out");
    const wxString reference = root.MakeDir("whole");

    FramepickRun run;
    run.program = cores + "/Framepick";
    run.home = home;
    FramepickResult r = RunFramepick(
        run, Strings({"-m", "10", "-d", wxString::Format("%d", c.duration), "-c",
                      wxString::Format("%d", c.count), "-s", "80x60", "-o", output, "-i", "id",
                      clip}));
    ASSERT_EQ(r.code, 0) << what << "\n" << r.err;
    const wxArrayString calls = Calls();
    ASSERT_EQ(calls.size(), c.wholeFile ? 2u : 1u) << what << "\n" << r.err;
    EXPECT_TRUE(calls[0].StartsWith("-copyts ")) << what << ": " << calls[0];
    if (c.wholeFile) {
        EXPECT_TRUE(calls[1].StartsWith("-i ")) << what << ": " << calls[1];
    }

    ASSERT_TRUE(RunFfmpeg(
        Strings({"-i", clip, "-vframes", wxString::Format("%d", c.count + 2), "-f", "image2", "-r",
                 wxString::FromCDouble(c.count / double(c.duration), 6), "-s", "80x60",
                 reference + "/thumb%02d.bmp"}),
        &report))
        << what << ": " << report;
    int made = 0;
    for (int k = 1; k <= c.count; ++k) {
        const wxString frame = wxString::Format("/thumb%02d.bmp", k + 2);
        const wxString seeked = cores + "/ffmpeg.frames/1" + frame;
        const bool inWhole = wxFileExists(reference + frame);
        made += inWhole;
        // A seeked frame that is there is the right one, even where others are missing.
        if (wxFileExists(seeked)) {
            EXPECT_TRUE(ReadFileBytes(seeked) == ReadFileBytes(reference + frame))
                << what << ", image " << k << ": " << seeked << " differs from " << reference
                << frame;
        } else {
            EXPECT_TRUE(c.wholeFile) << what << ", image " << k << " missing";
        }
        EXPECT_EQ(wxFileExists(output + wxString::Format("/id_%02d.jpg", k)), inWhole)
            << what << ", image " << k;
    }
    EXPECT_GE(made, 3) << what;
}

INSTANTIATE_TEST_SUITE_P(Clips, FramepickSeekedSeries, ::testing::ValuesIn(kCases));

} // namespace
