// One thumbnail job: Framepick's argument vector, the logged command line, the info
// file's bytes and the error.jpg placeholders.
#include "ThumbJob.h"
#include "TempFolder.h"

#include <wx/filefn.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Stored as the record's name and passed as the "-i" value. The subfolder the tests expect under
// each style folder, "3f", is its first two characters.
const wxString kFp = "3f0123456789abcdef0123456789ab9a";

// The fourth member is left at zero; only width, height and image count vary here.
ThumbStyle Style(int width, int height, int number)
{
    return {width, height, number, 0};
}

// The job of a record of movie with that stored length, in a style of 80x60 images.
ThumbJob Job(const wxString& movie, const wxString& length, int number = 7, int method = 0,
             const wxString& programDir = "/opt/reel keep", const wxString& root = "/d/thum")
{
    // Only path, name and length are filled. FromRecord takes the movie, the fingerprint and the
    // stored length from these three fields.
    MovieRec rec;
    rec[MovieRec::MOVIE_PATH] = movie;
    rec[MovieRec::MOVIE_NAME] = kFp;
    rec[MovieRec::MOVIE_LENGTH] = length;
    // The output folder is the root, then a folder named width x height x count, then "3f". For
    // example, root "/d/thum" with 80, 60, 7 gives "/d/thum/80x60x7/3f".
    return ThumbJob::FromRecord(rec, Style(80, 60, number), root, programDir, method);
}

} // namespace

TEST(ThumbJob, ArgumentVectorAndLoggedLine)
{
    // Double quotes, a percent sign, blanks and non-ASCII letters must reach the tool unchanged as
    // the last argument.
    const wxString movie = wxString::FromUTF8("/v/My \"best\" 100% Ümlaut.mp4");
    // Method 10 and stored length "65.9" become "-m 10" and "-d 65".
    const ThumbJob job = Job(movie, "65.9", 7, 10);
    const wxArrayString argv = job.Arguments();
    const wxString out = "/d/thum/80x60x7/3f";
    const wxString expected[] = {"/opt/reel keep/cores/Framepick.exe",
                                 "-a",
                                 "Clipfolio.app",
                                 "-m",
                                 "10",
                                 "-d",
                                 "65",
                                 "-c",
                                 "7",
                                 "-s",
                                 "80x60",
                                 "-o",
                                 out,
                                 "-i",
                                 kFp,
                                 movie};
    // The size is asserted first so that the loop never reads past `expected`. Each element is
    // then compared with its index in the message.
    ASSERT_EQ(argv.size(), WXSIZEOF(expected));
    for (size_t i = 0; i < argv.size(); ++i)
        EXPECT_EQ(argv[i], expected[i]) << i;

    // In the logged line the program, the output folder and the movie are wrapped in double
    // quotes, while flags and plain values stand bare. The movie's own quotes appear unescaped.
    EXPECT_EQ(job.CommandText(),
              "\"/opt/reel keep/cores/Framepick.exe\" -a Clipfolio.app -m 10 "
              "-d 65 -c 7 -s 80x60 -o \"" +
                  out + "\" -i " + kFp + " \"" + movie + "\"");
    // The log bytes are that same line in UTF-8, ended by CR LF.
    EXPECT_EQ(job.CommandLogBytes(), std::string(job.CommandText().utf8_str().data()) + "\r\n");
}

TEST(ThumbJob, DurationIsCutTowardZero)
{
    const struct {
        const char* length;
        const char* argument;
    } cases[] = {
        {"-1", "-1"}, // unknown: the tool finds it
        {"0", "0"}, // a still picture
        {"12.99", "12"}, {"-0.5", "0"},
        {"nan", "-1"},   {"1e30", "-1"}, // no long holds it: as good as unknown
    };
    // The value after "-d" shows the length cut toward zero: "12.99" gives 12 and "-0.5" gives 0.
    // -1 passes through, and values a long cannot hold fall back to -1.
    for (const auto& c : cases) {
        const wxArrayString argv = Job("/v/a.mp4", c.length).Arguments();
        EXPECT_EQ(argv[argv.Index("-d") + 1], c.argument) << c.length;
    }
    // Stored lengths read in the C locale; a text that is no number reads as 0.
    EXPECT_EQ(ThumbJob::ParseLength("-1"), -1);
    EXPECT_EQ(ThumbJob::ParseLength("90.5"), 90.5);
    EXPECT_EQ(ThumbJob::ParseLength("abc"), 0);
    EXPECT_EQ(ThumbJob::ParseLength(""), 0);
}

TEST(ThumbJob, InfoFileIsTwoUtf8CrlfLinesWithoutBom)
{
    const wxString movie = wxString::FromUTF8("/v/日本語 %d.mkv");
    // This root already ends with a separator, yet the info file's folder has no doubled one.
    const ThumbJob job = Job(movie, "30", 7, 0, "/p", "/d/thum/");
    // First the output folder, then the movie path, each ended by CR LF. The movie's letters are
    // written as raw UTF-8 bytes and its "%d" stays literal.
    EXPECT_EQ(job.InfoFileBytes(),
              "/d/thum/80x60x7/3f\r\n/v/\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e "
              "%d.mkv\r\n");
    // MovieFolder keeps the trailing separator.
    EXPECT_EQ(job.MovieFolder(), "/v/");
}

TEST(ThumbJob, FromRecordTakesPathFingerprintAndLength)
{
    MovieRec rec;
    rec[MovieRec::MOVIE_PATH] = "/v/a.avi";
    rec[MovieRec::MOVIE_NAME] = kFp;
    rec[MovieRec::MOVIE_LENGTH] = "-1";
    const ThumbJob job = ThumbJob::FromRecord(rec, Style(120, 90, 5), "/r/thum", "/p", 10);
    EXPECT_EQ(job.MoviePath(), "/v/a.avi");
    EXPECT_EQ(job.OutputDir(), "/r/thum/120x90x5/3f");
    // Image names are the fingerprint, an underscore, the two-digit index and ".jpg", so image 5
    // ends in "_05.jpg".
    EXPECT_EQ(job.ImagePath(5), "/r/thum/120x90x5/3f/" + kFp + "_05.jpg");
    // A stored length of -1 stays -1, so the tool works the length out itself.
    EXPECT_EQ(job.DurationArgument(), -1);
}

// A "%" in the folders must not be read as a format when the placeholders are named.
TEST(ThumbJob, PlaceholdersFillOnlyTheMissingImages)
{
    TempFolder folder("thumb 100%d");
    const wxString program = folder.MakeDir("prog %s");
    const std::string errorBytes = "placeholder picture";
    folder.WriteFile("prog %s/error.jpg", errorBytes);
    // Four images are expected. The program folder, which holds error.jpg, and the output root
    // both carry format-like text.
    const ThumbJob job =
        Job(folder.File("v/a%02d.mp4"), "60", 4, 0, program, folder.File("thum %d"));
    folder.MakeDir("thum %d/80x60x4/3f");
    folder.WriteFile("thum %d/80x60x4/3f/" + kFp + "_01.jpg", "made by the tool");

    // Only image 1 exists, so the job is not complete yet.
    EXPECT_FALSE(job.IsComplete());
    // Each missing image gets a copy of error.jpg and the return counts the images still missing,
    // 0 here. Image 1 keeps its own bytes.
    EXPECT_EQ(job.FillMissingImages(), 0);
    EXPECT_TRUE(job.IsComplete());
    EXPECT_EQ(ReadFileBytes(job.ImagePath(1)), "made by the tool");
    for (int k = 2; k <= 4; ++k)
        EXPECT_EQ(ReadFileBytes(job.ImagePath(k)), errorBytes) << k;
}

TEST(ThumbJob, WithoutErrorJpgTheImagesStayMissing)
{
    TempFolder folder;
    const ThumbJob job = Job(folder.File("a.mp4"), "60", 3, 0,
                             folder.MakeDir("empty program folder"), folder.File("thum"));
    folder.MakeDir("thum/80x60x3/3f");
    // With no error.jpg to copy, none of the three images can be filled, so all three stay counted
    // as missing.
    EXPECT_EQ(job.FillMissingImages(), 3);
    EXPECT_FALSE(job.IsComplete());
}

TEST(ThumbJob, RunsTheToolOfTheProgramFolderWithoutExe)
{
    TempFolder folder("program dir");
    const wxString tool = folder.WriteFile("cores/Framepick", "#!/bin/sh\n");
    // The script must be executable for the job to run it in place of the ".exe" file.
    ASSERT_EQ(::chmod(tool.fn_str(), 0755), 0);
    const ThumbJob job = Job("/v/a.mp4", "60", 7, 0, folder.Path(), "/t");
    // ProgramPath still names the ".exe" file. The argument vector and the logged line use the
    // extension-less file that exists in cores.
    EXPECT_EQ(job.ProgramPath(), folder.File("cores/Framepick.exe"));
    EXPECT_EQ(job.Arguments()[0], folder.File("cores/Framepick"));
    EXPECT_TRUE(job.CommandText().StartsWith("\"" + folder.File("cores/Framepick") + "\" -a "));
}
