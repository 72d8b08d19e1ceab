// Extension lists: the normal form that is shown, saved and matched.
#include "ExtensionList.h"
#include "ConfigValues.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>

namespace {

wxString Parsed(const wxString& text, int* added = nullptr)
{
    wxArrayString list;
    list.Add("stale"); // parsing replaces what the list held
    const int count = ParseExtensionList(text, &list);
    if (added)
        *added = count;
    return JoinExtensionList(list);
}

} // namespace

TEST(ExtensionList, ParsesIntoLowerCaseDistinctShortTokens)
{
    struct Case {
        const char* text;
        const char* joined;
        int added;
    };
    const Case cases[] = {
        // blanks around a token, upper case, an empty token, a repeat, a 7-letter token
        {" AVI ,Mp4,,avi,mpeg4,abcdefg", "avi,mp4,mpeg4", 3},
        {"", "", 0},
        {",", "", 0},
        {",,  ,", "", 0},
        {"abcde,abcdef", "abcde", 1},
        // only commas separate: lines without commas form one token, kept or dropped by length
        {"avi\nmp4", "", 0},
        {"a\nb", "a\nb", 1},
        {"\tmkv\r\n,\n ts ", "mkv,ts", 2},
        {"wmv,", "wmv", 1},
    };
    for (const Case& c : cases) {
        int added = -1;
        EXPECT_EQ(Parsed(wxString::FromUTF8(c.text), &added), wxString::FromUTF8(c.joined))
            << c.text;
        EXPECT_EQ(added, c.added) << c.text;
    }
}

TEST(ExtensionList, DefaultMovieLiteralKeepsFirstCopies)
{
    wxArrayString list;
    EXPECT_EQ(ParseExtensionList(ConfigDefaults::MovieExts, &list), 38);
    ASSERT_EQ(list.size(), 38u);
    EXPECT_EQ(JoinExtensionList(list),
              "3g2,3gp,3gpp,3gpp2,asf,asx,avi,divx,f4v,flv,m1v,m2t,m2ts,m2v,m4p,m4v,mkv,mov,"
              "mp2,mp2v,mp4,mpe,mpeg,mpeg1,mpeg2,mpeg4,mpg,mpv2,mts,ogm,qt,ram,rm,rmvb,ts,"
              "vob,vro,wmv");
    EXPECT_EQ(wxString(ConfigDefaults::MovieExts).Freq(',') + 1, 42);
}

TEST(ExtensionList, MatchesWholeEntriesWithCase)
{
    wxArrayString list;
    ParseExtensionList("avi,mp4", &list);
    EXPECT_TRUE(ExtensionListHas(list, "avi"));
    EXPECT_FALSE(ExtensionListHas(list, "AVI"));
    EXPECT_FALSE(ExtensionListHas(list, "av"));
    EXPECT_FALSE(ExtensionListHas(list, ""));
}
