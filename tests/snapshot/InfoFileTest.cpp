// The main program's info file read as Framepick reads it: two lines in any of the line
// ends and encodings it may come in, anything else left alone.
#include "InfoFile.h"

#include "FileNames.h"
#include "TempFolder.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text in UTF-16 or UTF-32, little or big endian, with its byte-order mark.
std::string Encoded(const std::u32string& text, int width, bool big)
{
    // Builds the bytes one code unit at a time: the byte-order mark first, then each character of
    // the text, each unit written as width bytes.
    std::string bytes;
    const auto unit = [&](char32_t u) {
        for (int i = 0; i < width; ++i) {
            // Big endian puts the most significant byte first: for width 2 and the mark 0xFEFF,
            // big gives shifts 8 then 0, so FE FF, and little gives shifts 0 then 8, so FF FE.
            const int shift = 8 * (big ? width - 1 - i : i);
            bytes += static_cast<char>((u >> shift) & 0xFF);
        }
    };
    // The mark leads so that the reader can tell the width and the byte order before any text.
    unit(0xFEFF);
    // Each character becomes exactly one unit, with no surrogate pairs, so with width 2 the text
    // must keep to code points below 0x10000.
    for (char32_t c : text)
        unit(c);
    return bytes;
}

} // namespace

TEST(InfoFile, TwoLinesGiveTheOutputFolderAndTheMediaFile)
{
    // Spaces, quotes and a non-ASCII letter in the lines must all come through each wide encoding
    // unchanged.
    const std::u32string lines = U"/home/u/thumb dir/3f\r\n/m/F\u00e4hre \"1\".mp4\r\n";
    const struct {
        const char* what;
        std::string bytes;
        const char* input;
    } cases[] = {
        {"CR LF", "/o\r\n/m/a.mp4\r\n", "/m/a.mp4"},
        {"LF, no last end", "/o\n/m/a.mp4", "/m/a.mp4"},
        {"lone CR", "/o\r/m/a.mp4\r", "/m/a.mp4"},
        {"UTF-8 mark", "\xEF\xBB\xBF/o\r\n/m/F\xC3\xA4hre.mp4\r\n", "/m/F\xC3\xA4hre.mp4"},
        {"blanks kept", "/o\n  /m/a b.mp4  \n", "  /m/a b.mp4  "},
    };
    // Each case gets a folder of its own, and both outputs start as "before", so a read that
    // leaves them alone fails the checks.
    for (const auto& c : cases) {
        TempFolder folder("info");
        wxString output = "before", input = "before";
        EXPECT_TRUE(ReadInfoFile(folder.WriteFile("info.txt", c.bytes), &output, &input)) << c.what;
        EXPECT_EQ(output, "/o") << c.what;
        // The expected input is UTF-8 text, so the case with the UTF-8 mark compares decoded
        // characters, not raw bytes.
        EXPECT_EQ(input, wxString::FromUTF8(c.input)) << c.what;
    }
    // Four encodings: UTF-16 and UTF-32, each little and big endian.
    for (int width : {2, 4}) {
        for (bool big : {false, true}) {
            TempFolder folder("info");
            wxString output, input;
            EXPECT_TRUE(ReadInfoFile(folder.WriteFile("info.txt", Encoded(lines, width, big)),
                                     &output, &input))
                << width << (big ? " BE" : " LE");
            EXPECT_EQ(output, "/home/u/thumb dir/3f") << width << (big ? " BE" : " LE");
            EXPECT_EQ(input, wxString::FromUTF8("/m/F\xC3\xA4hre \"1\".mp4"))
                << width << (big ? " BE" : " LE");
        }
    }
}

// Without a mark the lines are file names: one that is not UTF-8 names the same file again.
TEST(InfoFile, ANameThatIsNotUtf8KeepsItsBytes)
{
    TempFolder folder("info");
    wxString output, input;
    ASSERT_TRUE(
        ReadInfoFile(folder.WriteFile("info.txt", "/o\xE4\r\n/m/\xE4.mp4\r\n"), &output, &input));
    // With no mark, a byte that is not valid UTF-8 must come back as the same bytes, so the name
    // still opens the same file.
    EXPECT_EQ(platform::FileNameBytes(output), "/o\xE4");
    EXPECT_EQ(platform::FileNameBytes(input), "/m/\xE4.mp4");
}

TEST(InfoFile, AnythingButTwoLinesChangesNothing)
{
    TempFolder folder("info");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"one line", "/o\r\n"},
        {"three lines", "/o\r\n/m/a.mp4\r\nthird\r\n"},
        {"an empty middle line", "/o\n\n/m/a.mp4\n"},
        {"an empty last line", "/o\n/m/a.mp4\n\n"},
        {"a mark only", "\xEF\xBB\xBF"},
    };
    for (const auto& c : cases) {
        // The two values stand for those taken from the command line; a rejected file must leave
        // them exactly as they were.
        wxString output = "/cmd/out", input = "/cmd/in.mp4";
        EXPECT_FALSE(ReadInfoFile(folder.WriteFile("info.txt", c.bytes), &output, &input))
            << c.what;
        EXPECT_EQ(output, "/cmd/out") << c.what;
        EXPECT_EQ(input, "/cmd/in.mp4") << c.what;
    }
    // A path that does not exist and a path that is a folder are both rejected without touching
    // either value.
    for (const wxString& path : {folder.File("missing.txt"), folder.MakeDir("a folder")}) {
        wxString output = "/cmd/out", input = "/cmd/in.mp4";
        EXPECT_FALSE(ReadInfoFile(path, &output, &input)) << path;
        EXPECT_EQ(output + " " + input, "/cmd/out /cmd/in.mp4") << path;
    }
}
