// The regular-expression wrapper: groups, positions, wide texts and repeated searches.
#include "OniRegEx.h"
#include "StringList.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>

TEST(OnigRegMatches, GroupsAndPositionOfEachMatch)
{
    wxArrayString groups;
    int position = 0;
    ASSERT_EQ(OnigRegMatches("(a)(b)?(c)", "xxacyyabc", &groups, &position), 0);
    EXPECT_EQ(groups, Strings({"ac", "a", "", "c"})); // group 2 took no part
    EXPECT_EQ(position, 4);

    ASSERT_EQ(OnigRegMatches("(a)(b)?(c)", "xxacyyabc", &groups, &position), 0);
    EXPECT_EQ(groups, Strings({"abc", "a", "b", "c"}));
    EXPECT_EQ(position, 9);

    // No further match, an uncompilable pattern, a position outside the text: nothing changes.
    for (const auto& attempt :
         {std::make_pair(wxString("(a)(b)?(c)"), 9), std::make_pair(wxString("(a"), 0),
          std::make_pair(wxString("a"), 10), std::make_pair(wxString("a"), -1)}) {
        position = attempt.second;
        EXPECT_EQ(OnigRegMatches(attempt.first, "xxacyyabc", &groups, &position), -1)
            << attempt.first;
        EXPECT_EQ(position, attempt.second);
        EXPECT_EQ(groups, Strings({"abc", "a", "b", "c"}));
    }
}

TEST(OnigRegMatches, DotMatchesLineEndsAndSyntaxIsRuby)
{
    EXPECT_EQ(OnigRegGetMatch("a(.*)z", "a1\n2\n3z", 1), "1\n2\n3");
    EXPECT_EQ(OnigRegGetMatch("^b.$", "a1\nb2\nc3", 0), "b2"); // ^ and $ still mark lines
    EXPECT_EQ(OnigRegGetMatch("(\\h+)", "x=00ff7G", 1),
              "00ff7"); // \h is a hex digit in this syntax
    EXPECT_EQ(OnigRegGetMatch("x(?<n>[0-9]+)", "x42", 1), "42");
}

TEST(OnigRegMatches, WideTextsAreMatchedCharacterByCharacter)
{
    // Positions count characters, and groups come back as the wide text holds them.
    const wxString text = wxString::FromUTF8("Größe: 日本語 ñandú.avi\n");
    wxArrayString groups;
    int position = 0;
    ASSERT_EQ(OnigRegMatches(": (.*?)\\.avi", text, &groups, &position), 0);
    EXPECT_EQ(groups[1], wxString::FromUTF8("日本語 ñandú"));
    EXPECT_EQ(position, static_cast<int>(text.Find(".avi")) + 4);

    // Each character is matched by its low 8 bits: U+0141 counts as "A", U+4E41 as "A" too.
    EXPECT_EQ(OnigRegGetMatch("x(A+)y", wxString::FromUTF8("xŁ乁Ay"), 1),
              wxString::FromUTF8("Ł乁A"));
    EXPECT_EQ(OnigRegGetMatch(wxString::FromUTF8("Ł"), "zAz", 0), "A");
}

TEST(OnigRegGetMatch, MissingMatchOrGroupGivesEmptyText)
{
    EXPECT_EQ(OnigRegGetMatch("(b)(c)", "abcd", 2), "c");
    EXPECT_EQ(OnigRegGetMatch("(b)(c)", "abcd", 3), "");
    EXPECT_EQ(OnigRegGetMatch("(b)(c)", "abcd", -1), "");
    EXPECT_EQ(OnigRegGetMatch("(x)", "abcd", 0), "");
    EXPECT_EQ(OnigRegGetMatch("[", "abcd", 0), "");
}

TEST(OnigRegGetMatchAll, EveryMatchInOrder)
{
    wxArrayString list = Strings({"stale"});
    EXPECT_EQ(OnigRegGetMatch_all(": Video: (.*?)\n", "0: Video: h264, 320x240\n1: Video: mjpeg\n",
                                  1, &list),
              2);
    EXPECT_EQ(list, Strings({"h264, 320x240", "mjpeg"}));

    EXPECT_EQ(OnigRegGetMatch_all("(x)", "abc", 1, &list), 0);
    EXPECT_EQ(list, wxArrayString());

    // Patterns that match the empty text or lack the group still end, one match per place.
    EXPECT_EQ(OnigRegGetMatch_all("a*", "baab", 0, &list), 4);
    EXPECT_EQ(list, Strings({"", "aa", "", ""}));
    EXPECT_EQ(OnigRegGetMatch_all("a", "aXa", 5, &list), 2);
    EXPECT_EQ(list, Strings({"", ""}));
}

TEST(PlacesText, TextBetweenTwoPatterns)
{
    EXPECT_EQ(places_text("<b>one</b><b>two</b>", "<b>", "</b>"), "one");
    EXPECT_EQ(places_text("size=1024 KB", "size=", " [A-Z]+"), "1024");
    EXPECT_EQ(places_text("no markers here", "<b>", "</b>"), "");
}
