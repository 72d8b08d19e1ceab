// The records and the thumbnail style.
#include "MovieRec.h"
#include "ProgramValues.h"
#include "TempFolder.h"
#include "TextPrinter.h"
#include "ThumbStyle.h"

#include <gtest/gtest.h>

TEST(MovieRec, NewRecordIsEmptyAndFieldsKeepTheirOrder)
{
    MovieRec rec;
    for (int i = 0; i < MovieRec::FIELD_COUNT; ++i)
        EXPECT_EQ(rec[i], "") << "field " << i;
    EXPECT_EQ(rec.m_count, 0);
    // The copy is read back by raw index 2, so this check holds only while MOVIE_PATH stays the
    // third field and copying a record keeps every field.
    rec[MovieRec::MOVIE_PATH] = "/m/a.avi";
    MovieRec copy = rec;
    EXPECT_EQ(copy[2], "/m/a.avi");
}

TEST(MovieRec, LastThumbnailTest)
{
    TempFolder style("style");
    MovieRec rec;
    rec[MovieRec::MOVIE_NAME] = "0123456789abcdef0123456789abcdef";
    rec[MovieRec::STYLE_DIR] = style.Path();
    // The count is padded to at least two digits but never cut. For example, 7 gives "_07", 12
    // gives "_12" and 100 gives "_100". Every expected path uses the same "01" folder whatever the
    // count.
    struct Case {
        int count;
        const char* ending;
    } cases[] = {
        {7, "/01/0123456789abcdef0123456789abcdef_07.jpg"},
        {12, "/01/0123456789abcdef0123456789abcdef_12.jpg"},
        {100, "/01/0123456789abcdef0123456789abcdef_100.jpg"},
    };
    for (const Case& c : cases) {
        rec.m_count = c.count;
        EXPECT_EQ(rec.LastThumbPath(), style.Path() + c.ending);
        EXPECT_FALSE(rec.IsSucceesCreateThumb());
        // Mid(1) drops the leading separator so the file lands inside the style folder. The check
        // flips from false to true only once the image for the current count exists there.
        style.WriteFile(wxString(c.ending).Mid(1), "jpeg");
        EXPECT_TRUE(rec.IsSucceesCreateThumb());
    }
    // A STYLE_DIR that already ends in a separator must not produce a doubled separator in the
    // path.
    rec[MovieRec::STYLE_DIR] = style.Path() + "/";
    rec.m_count = 7;
    EXPECT_EQ(rec.LastThumbPath(), style.Path() + "/01/0123456789abcdef0123456789abcdef_07.jpg");
}

TEST(MovieRecList, OwnsItsRecords)
{
    MovieRecList list;
    list.Append(new MovieRec);
    list.Append(new MovieRec);
    EXPECT_EQ(list.GetCount(), 2u);
    list.Clear(); // releases both; a leak checker would say otherwise
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(ThumbStyle, SettingTextsCountByTheirLeadingNumber)
{
    // Each text counts by its leading number. "80px" gives 80, "seven" gives 0, and " 120" gives
    // 120, so leading blanks are skipped and trailing text is ignored.
    ThumbStyle s = ThumbStyle::FromSettingTexts("80px", "60", "seven", " 120");
    EXPECT_EQ(s.width, 80);
    EXPECT_EQ(s.height, 60);
    EXPECT_EQ(s.number, 0);
    EXPECT_EQ(s.text_width, 120);
    // A leading minus sign is part of the number.
    EXPECT_EQ(LeadingNumber("-3x"), -3);
    EXPECT_EQ(LeadingNumber(""), 0);
}

TEST(ProgramValues, UserAgentIsOneQuotedArgument)
{
    EXPECT_EQ(UA, "\"Mozilla/5.0\"");
    // 13 is the 11 characters between the quotes plus the two quotes, which the value carries
    // itself so it travels as a single argument.
    EXPECT_EQ(UA.length(), 13u);
    EXPECT_EQ(PROXY, "");
    EXPECT_EQ(Config, nullptr);
}
