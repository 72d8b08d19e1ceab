// The thumbnail layout that the snapshot tool, the album and the deletions share.
#include "ThumbLayout.h"
#include "MovieRec.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>

namespace {
// This is 32 lower-case hex digits, so it passes IsFingerprint and can name image files.
const wxString kFingerprint = "0123456789abcdef0123456789abcdef";

ThumbStyle Style(int width, int height, int number)
{
    // The braces fill width, height and number in declaration order. The fourth field stays at
    // 300, since no test here depends on it.
    return {width, height, number, 300};
}
} // namespace

TEST(ThumbLayout, PathsOfOneStrip)
{
    const ThumbStyle style = Style(80, 60, 7);
    // The style folder joins width, height and number with "x": 80, 60 and 7 give "80x60x7".
    // SizeText leaves out the number.
    EXPECT_EQ(ThumbLayout::StyleFolderName(style), "80x60x7");
    EXPECT_EQ(ThumbLayout::SizeText(style), "80x60");
    // A separator is added only where the left part does not end with one.
    for (const wxString& root :
         {wxString("/home/u/Reelkeep/thum"), wxString("/home/u/Reelkeep/thum/")}) {
        // Both roots, with and without the final separator, must give the same path, so images of
        // one style are found whichever form the settings hold.
        EXPECT_EQ(ThumbLayout::ImagePath(root, style, kFingerprint, 1),
                  "/home/u/Reelkeep/thum/80x60x7/01/0123456789abcdef0123456789abcdef_01.jpg");
        EXPECT_EQ(ThumbLayout::ImagePath(root, style, kFingerprint, 7),
                  "/home/u/Reelkeep/thum/80x60x7/01/0123456789abcdef0123456789abcdef_07.jpg");
    }
    // Count 100 keeps all three digits, matching the record's own LastThumbPath.
    EXPECT_EQ(ThumbLayout::ImageName(kFingerprint, 100), kFingerprint + "_100.jpg");
    // A base built once for a style folder, plus the suffix for each count, must equal the full
    // ImagePath. So callers may build paths either way.
    EXPECT_EQ(ThumbLayout::ImageBase("/t/80x60x5", kFingerprint) + ThumbLayout::ImageSuffix(3),
              ThumbLayout::ImagePath("/t", Style(80, 60, 5), kFingerprint, 3));
}

TEST(ThumbLayout, RecordTestsTheLastImageOfTheSameLayout)
{
    MovieRec rec;
    rec[MovieRec::MOVIE_NAME] = kFingerprint;
    // A record that stores StyleDir's result as its STYLE_DIR must point its last thumbnail at the
    // same file the layout computes for image 7.
    rec[MovieRec::STYLE_DIR] = ThumbLayout::StyleDir("/r/thum", Style(80, 60, 7));
    rec.m_count = 7;
    EXPECT_EQ(rec.LastThumbPath(),
              ThumbLayout::ImagePath("/r/thum", Style(80, 60, 7), kFingerprint, 7));
}

TEST(ThumbLayout, OnlyThirtyTwoLowerCaseHexDigitsAreFingerprints)
{
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"0123456789abcdef0123456789abcdef", true},
        {"ffffffffffffffffffffffffffffffff", true},
        {"0123456789ABCDEF0123456789ABCDEF", false}, // upper case
        {"0123456789abcdef0123456789abcde", false}, // 31 digits
        {"0123456789abcdef0123456789abcdef0", false}, // 33 digits
        {"0000000000000000", false}, // the placeholder
        {"", false},
        {"../../../../../../../etc/passwd0", false}, // 32 characters, not hex
        {"0123456789abcdef0123456789abcdeg", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThumbLayout::IsFingerprint(c.text), c.ok) << c.text;
    // The NUL gives a 32-character string with one non-hex character in it. It must be rejected by
    // looking at its full length, not at the part before the NUL.
    wxString withNul = "0123456789abcdef";
    withNul += wxUniChar(0);
    withNul += "123456789abcdef";
    ASSERT_EQ(withNul.length(), 32u);
    EXPECT_FALSE(ThumbLayout::IsFingerprint(withNul));
}
