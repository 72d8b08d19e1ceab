// Framepick from the program folder cutting real clips with the real ffmpeg and mplayer.
#include "FileNames.h"
#include "FramepickRunner.h"
#include "MediaFixtures.h"
#include "StringList.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <memory>

namespace {

// A clip that brightens steadily over its 60 seconds, with a key frame every second,
// so that the order of its thumbnails shows in their brightness; *report says what
// went wrong when it could not be made.
bool MakeBrighteningClip(const wxString& path, wxString* report)
{
    return RunFfmpeg(Strings({"-f", "lavfi", "-i",
                              "color=black:size=320x240:rate=25:duration=60,format=yuv420p,geq=lum="
                              "'16+T*3.5':cb=128:cr=128",
                              "-c:v", "libx264", "-preset", "ultrafast", "-g", "25", "-pix_fmt",
                              "yuv420p", path}),
                     report);
}

class FramepickOnRealClips : public ::testing::Test {
protected:
    static std::unique_ptr<TempFolder> media;
    static wxString brightening;

    static void SetUpTestSuite()
    {
        media = std::make_unique<TempFolder>("framepick-media");
        brightening = media->File("brightening.mp4");
        wxString report;
        ASSERT_TRUE(MakeBrighteningClip(brightening, &report)) << report;
    }
    static void TearDownTestSuite() { media.reset(); }

    TempFolder work{"framepick-run"};
    wxString home = work.MakeDir("home");
    wxString output = work.MakeDir("out");

    FramepickResult Run(const wxArrayString& args, const wxString& folder = wxString())
    {
        FramepickRun run;
        run.home = home;
        run.folder = folder;
        return RunFramepick(run, args);
    }

    // The image files in the output folder, sorted by name.
    wxArrayString Images() const
    {
        wxArrayString files;
        wxDir::GetAllFiles(output, &files, "*.jpg", wxDIR_FILES);
        files.Sort();
        return files;
    }

    static void ExpectSize(const wxString& image, int width, int height)
    {
        int w = 0, h = 0;
        ASSERT_TRUE(ImageSize(image, &w, &h)) << image;
        EXPECT_EQ(w, width) << image;
        EXPECT_EQ(h, height) << image;
    }
};

std::unique_ptr<TempFolder> FramepickOnRealClips::media;
wxString FramepickOnRealClips::brightening;

TEST_F(FramepickOnRealClips, BothMethodsCutTheStripInTimeOrder)
{
    for (const char* method : {"0", "10"}) {
        for (const wxString& image : Images())
            wxRemoveFile(image);
        FramepickResult r =
            Run(Strings({"-a", "Clipfolio.app", "-m", method, "-d", "60", "-c", "4", "-s", "80x60",
                         "-o", output, "-i", "0123456789abcdef0123456789abcdef", brightening}));
        EXPECT_EQ(r.code, 0) << r.err;
        const wxArrayString images = Images();
        ASSERT_EQ(images.size(), 4u) << "method " << method << "\n" << r.out << r.err;
        double previous = -100;
        for (size_t k = 0; k < images.size(); ++k) {
            EXPECT_EQ(images[k],
                      output +
                          wxString::Format("/0123456789abcdef0123456789abcdef_%02zu.jpg", k + 1));
            ExpectSize(images[k], 80, 60);
            const double luma = MeanLuma(images[k]);
            EXPECT_GT(luma, previous + 20) << "method " << method << ", image " << k + 1;
            previous = luma;
        }
    }
}

TEST_F(FramepickOnRealClips, LengthIsFoundWhenNotGiven)
{
    FramepickResult r =
        Run(Strings({"-m", "10", "-c", "2", "-o", output, "-i", "id", brightening}));
    EXPECT_NE(r.out.Find("input movie duration(sec):\t60\n"), wxNOT_FOUND) << r.out;
    EXPECT_EQ(Images().size(), 2u) << r.out << r.err;
}

// The file's name and its tags, which ffmpeg repeats in its report, faked the length.
TEST_F(FramepickOnRealClips, LengthIsNotTakenFromTheNameOrTags)
{
    const wxString tagged = work.File("tagged.mp4");
    wxString report;
    ASSERT_TRUE(RunFfmpeg(
        Strings({"-f", "lavfi", "-i", "testsrc=duration=5:size=160x120:rate=10", "-metadata",
                 "title=Duration: 00:10:00, start", "-c:v", "mpeg4", tagged}),
        &report))
        << report;
    for (const wxString& name : {wxString("Duration: 00:10:00, start.mp4"),
                                 wxString("x\r  Duration: 00:10:00, start: 0.mp4")}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(wxCopyFile(tagged, work.File(name))) << work.File(name);
        FramepickResult r =
            Run(Strings({"-m", "10", "-c", "1", "-o", output, "-i", "id", work.File(name)}));
        EXPECT_NE(r.out.Find("input movie duration(sec):\t5\n"), wxNOT_FOUND) << r.out;
    }
}

TEST_F(FramepickOnRealClips, StillPictureGivesOneImage)
{
    // ffmpeg read a '%' in a picture's name as a numbered-sequence pattern and found no file.
    const wxString made = work.File("made.jpg");
    wxString report;
    ASSERT_TRUE(MakeStill(made, 320, 240, &report)) << report;
    for (const wxString name : {"still.jpg", "still%d.jpg", "100%.jpg"}) {
        SCOPED_TRACE(name);
        for (const wxString& image : Images())
            wxRemoveFile(image);
        const wxString still = work.File(name);
        ASSERT_TRUE(wxCopyFile(made, still)) << still;
        FramepickResult r =
            Run(Strings({"-c", "5", "-s", "80x60", "-o", output, "-i", "id", still}));
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.Find("input movie duration(sec):\t0\n"), wxNOT_FOUND) << r.out;
        ASSERT_EQ(Images(), Strings({output + "/id_01.jpg"})) << r.err;
        ExpectSize(output + "/id_01.jpg", 80, 60);
    }
    EXPECT_FALSE(wxFileExists(FramepickTempDir(home) + "still-input.jpg"))
        << FramepickTempDir(home) + "still-input.jpg";
}

TEST_F(FramepickOnRealClips, TransportStreamAndWmvAreCutByTheirTools)
{
    ClipOptions options;
    options.seconds = 20;
    const wxString mts = work.File("camera.mts");
    const wxString wmv = work.File("old.wmv");
    wxString report;
    ASSERT_TRUE(MakeClip(mts, options, &report)) << report;
    ASSERT_TRUE(MakeClip(wmv, options, &report)) << report;
    const wxString temp = FramepickTempDir(home);

    // Images under 4 s apart come from the series of the whole file, whose unused first
    // frame stays in the temp folder.
    FramepickResult r = Run(
        Strings({"-m", "0", "-d", "10", "-c", "3", "-s", "80x60", "-o", output, "-i", "mts", mts}));
    EXPECT_TRUE(wxFileExists(temp + "thumb01.bmp"))
        << "ffmpeg's unused first frame " << temp << "thumb01.bmp; " << r.out << r.err;
    wxRemoveFile(temp + "thumb01.bmp");
    r = Run(Strings(
        {"-m", "10", "-d", "20", "-c", "3", "-s", "80x60", "-o", output, "-i", "wmv", wmv}));
    EXPECT_FALSE(wxFileExists(temp + "thumb01.bmp")) << temp << "thumb01.bmp; " << r.out << r.err;

    EXPECT_EQ(Images(),
              Strings({output + "/mts_01.jpg", output + "/mts_02.jpg", output + "/mts_03.jpg",
                       output + "/wmv_01.jpg", output + "/wmv_02.jpg", output + "/wmv_03.jpg"}));
    ExpectSize(output + "/wmv_03.jpg", 80, 60);
}

TEST_F(FramepickOnRealClips, OddNamesAreCutLikeAnyOther)
{
    home = work.MakeDir("h%02d me"); // a '%' in the temp folder is no pattern for the tools
    const wxString folder = work.MakeDir("it's \"here\"");
    const wxString name = wxString::FromUTF8("-v \"a\" b'c ä.mp4");
    ASSERT_TRUE(wxCopyFile(brightening, folder + "/" + name)) << folder + "/" + name;
    wxString errors; // what the runs wrote to their error output
    for (const char* method : {"0", "10"}) {
        errors += Run(Strings({"-m", method, "-d", "60", "-c", "2", "-s", "80x60", "-o", output,
                               "-i", wxString("m") + method, "--", name}),
                      folder)
                      .err;
    }
    EXPECT_EQ(Images(),
              Strings({output + "/m0_01.jpg", output + "/m0_02.jpg", output + "/m10_01.jpg",
                       output + "/m10_02.jpg"}))
        << errors;
}

// A name that is not UTF-8 was re-encoded on its way and named no file.
TEST_F(FramepickOnRealClips, NameThatIsNotUtf8IsCutLikeAnyOther)
{
    platform::UseFileNameConversion(); // the windowed program's reading of file names
    const wxString name = platform::FileNameText("caf\xe9 clip.mp4");
    ASSERT_TRUE(wxCopyFile(brightening, work.File(name))) << work.File(name);
    wxString errors; // what the runs wrote to their error output
    for (const char* method : {"0", "10"}) {
        errors += Run(Strings({"-m", method, "-d", "60", "-c", "2", "-s", "80x60", "-o", output,
                               "-i", wxString("m") + method, work.File(name)}))
                      .err;
    }
    // The main program's info file holds the name in the file's own bytes.
    const wxString info = FramepickTempDir(home) + "_info.Clipfolio.utf8.txt";
    const std::string infoBytes = platform::FileNameBytes(output) + "\r\n" +
        platform::FileNameBytes(work.File(name)) + "\r\n";
    ASSERT_NE(infoBytes.find("caf\xe9 clip.mp4\r\n"), std::string::npos);
    ASSERT_TRUE(wxFile(info, wxFile::write).Write(infoBytes.data(), infoBytes.size())) << info;
    errors +=
        Run(Strings({"-m", "0", "-d", "60", "-c", "1", "-o", output, "-i", "info", brightening}))
            .err;
    wxRemoveFile(info);
    EXPECT_EQ(Images(),
              Strings({output + "/info_01.jpg", output + "/m0_01.jpg", output + "/m0_02.jpg",
                       output + "/m10_01.jpg", output + "/m10_02.jpg"}))
        << errors;
}

// mplayer reaches no start past the first second or so of a short MPEG program stream
// (it seeks by an estimate of the bit rate there), which left images 4 to 7 missing.
TEST_F(FramepickOnRealClips, DefaultMethodMakesEveryImageOfAShortMpegProgramStream)
{
    const wxString clip = work.File("test pattern.mpg");
    wxString report;
    ASSERT_TRUE(RunFfmpeg(Strings({"-f", "lavfi", "-i", "testsrc2=duration=5:size=320x240:rate=25",
                                   "-c:v", "mpeg2video", clip}),
                          &report))
        << report;
    FramepickResult r = Run(
        Strings({"-m", "0", "-d", "5", "-c", "7", "-s", "80x60", "-o", output, "-i", "mpg", clip}));
    EXPECT_EQ(r.code, 0) << r.err;
    const wxArrayString images = Images();
    ASSERT_EQ(images.size(), 7u) << r.out << r.err;
    for (const wxString& image : images)
        ExpectSize(image, 80, 60);
    // Images 6 and 7 start at seconds 3 and 4 of the moving pattern: not one frame twice.
    EXPECT_NE(ReadFileBytes(images[5]), ReadFileBytes(images[6]));
}

TEST_F(FramepickOnRealClips, ExistingLastImageIsNotMadeAgain)
{
    wxFile(output + "/id_03.jpg", wxFile::write).Write("mine", 4);
    FramepickResult r =
        Run(Strings({"-m", "10", "-d", "60", "-c", "3", "-o", output, "-i", "id", brightening}));
    EXPECT_NE(r.out.Find(output + "/id_03.jpg is already exist."), wxNOT_FOUND);
    EXPECT_EQ(Images(), Strings({output + "/id_03.jpg"}));
    EXPECT_EQ(wxFileName::GetSize(output + "/id_03.jpg"), 4u);
}

// A file that no tool can read leaves no image, even with frames of an earlier run in
// the temp folder.
TEST_F(FramepickOnRealClips, BrokenFileLeavesNoImagesEvenWithOldFramesAround)
{
    const wxString broken = work.WriteFile("broken.mp4", std::string(100000, '\x17'));
    const wxString temp = FramepickTempDir(home);
    wxFileName::Mkdir(temp, 0700, wxPATH_MKDIR_FULL);
    for (const char* method : {"0", "10"}) {
        for (const char* frame : {"00000001.jpg", "00000002.jpg", "thumb03.jpg", "thumb04.jpg"})
            ASSERT_TRUE(wxCopyFile(brightening, temp + frame)) << temp + frame;
        FramepickResult r =
            Run(Strings({"-m", method, "-d", "60", "-c", "2", "-o", output, "-i", "id", broken}));
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(Images(), wxArrayString()) << "method " << method;
    }
}

} // namespace
