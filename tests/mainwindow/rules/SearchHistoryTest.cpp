// The search box's history rules.
#include <gtest/gtest.h>

#include "SearchHistory.h"
#include "StringList.h"

namespace {

// Builds the item list the box holds: the keywords in the given order, newest first, then the
// clear item as the last entry. Every expected history here ends with that clear item.
wxArrayString History(std::initializer_list<ListText> keywords)
{
    wxArrayString items = Strings(keywords);
    items.Add(SearchHistory::ClearItemText());
    return items;
}

} // namespace

TEST(SearchHistory, SearchesChangeTheKeywordsAsTheBoxShowsThem)
{
    // One table row: the box items before a search, the searched keyword, and the items the box
    // should show after it. The `what` text labels a failing row.
    struct Case {
        const char* what;
        wxArrayString before;
        wxString keyword;
        wxArrayString after;
    };
    // The rows pin the rules. At most three keywords are kept, so a fourth drops the last one. A
    // repeated keyword moves to the front and is not duplicated. Comparison is case-sensitive. An
    // empty keyword, or the clear item's own text, leaves the list unchanged.
    const Case cases[] = {
        {"first keyword", History({}), "cat", History({"cat"})},
        {"fourth keyword drops the oldest", History({"c", "b", "a"}), "d",
         History({"d", "c", "b"})},
        {"existing keyword moves to the top", History({"c", "b", "a"}), "a",
         History({"a", "c", "b"})},
        {"top keyword again", History({"c", "b", "a"}), "c", History({"c", "b", "a"})},
        {"other letter case is a new keyword", History({"cat", "b"}), "Cat",
         History({"Cat", "cat", "b"})},
        {"empty keyword", History({"c", "b"}), "", History({"c", "b"})},
        {"the clear item's own text", History({"c", "b"}), SearchHistory::ClearItemText(),
         History({"c", "b"})},
        {"quote and non-ASCII kept", History({}), wxString::FromUTF8("it's Überall"),
         History({wxString::FromUTF8("it's Überall")})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchHistory::AfterSearch(c.before, c.keyword), c.after) << c.what;
}

TEST(SearchHistory, KeywordIsTheBoxTextWithoutTrailingBlanks)
{
    // Only trailing spaces and tabs are cut; leading blanks stay, so "  cat \t " gives "  cat". An
    // all-blank text gives an empty keyword, which a search then ignores.
    EXPECT_EQ(SearchHistory::Keyword("  cat \t "), "  cat");
    EXPECT_EQ(SearchHistory::Keyword(" \t"), "");
    EXPECT_EQ(SearchHistory::AfterSearch(History({"a"}), SearchHistory::Keyword("   ")),
              History({"a"}));
}

TEST(SearchHistory, ClearedAndStoredHistoriesEndWithTheClearItem)
{
    EXPECT_EQ(SearchHistory::Cleared(), History({}));
    // Stored keywords are read in order, empty ones are skipped and only the first three are kept,
    // so "c", "", "b", "a", "z" gives c, b, a.
    EXPECT_EQ(SearchHistory::FromKeywords(Strings({"c", "", "b", "a", "z"})),
              History({"c", "b", "a"}));
    // Keywords goes the other way: it drops the trailing clear item and leaves only the keywords.
    EXPECT_EQ(SearchHistory::Keywords(History({"c", "b"})), Strings({"c", "b"}));
    // A box whose items lost the clear item still gets it back at the end.
    EXPECT_EQ(SearchHistory::AfterSearch(Strings({"b"}), "c"), History({"c", "b"}));
}
