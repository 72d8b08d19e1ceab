// The sort keys' clauses and the labels of the sort choice; quoting of SQL texts.
#include <gtest/gtest.h>

#include "SortMovie.h"
#include "SqlText.h"
#include "TextPrinter.h"

// Each sort key indexes the clause of the same position in this table; keys 11 to 14 start with "
// AND" because they add a condition to the WHERE part before ordering.
TEST(SortMovie, EveryKeyHasItsClause)
{
    const char* clauses[] = {" ORDER BY FILE_DATE DESC",
                             " ORDER BY FILE_DATE",
                             " ORDER BY SCORE DESC, FILE_DATE DESC",
                             " ORDER BY SCORE, FILE_DATE DESC",
                             " ORDER BY MOVIE_PATH",
                             " ORDER BY MOVIE_PATH DESC",
                             " ORDER BY MOVIE_SIZE",
                             " ORDER BY MOVIE_SIZE DESC",
                             " ORDER BY MOVIE_LENGTH",
                             " ORDER BY MOVIE_LENGTH DESC",
                             " ORDER BY MOVIE_NAME, MOVIE_SIZE",
                             " AND VIEW_COUNT > 0 ORDER BY VIEW_COUNT DESC, VIEW_DATE DESC",
                             " AND VIEW_COUNT > 0 ORDER BY VIEW_COUNT, VIEW_DATE DESC",
                             " AND VIEW_DATE <> '' ORDER BY VIEW_DATE DESC, VIEW_COUNT DESC",
                             " AND VIEW_DATE <> '' ORDER BY VIEW_DATE, VIEW_COUNT DESC",
                             " ORDER BY LAST_DATE",
                             " ORDER BY LAST_DATE DESC",
                             " ORDER BY VIEW_COUNT",
                             " ORDER BY VIEW_COUNT DESC",
                             " ORDER BY MOVIE_NAME",
                             " ORDER BY MOVIE_NAME DESC",
                             " ORDER BY REGIST_DATE",
                             " ORDER BY REGIST_DATE DESC"};
    // The table must have one entry per key; the fatal assertion stops the loop from indexing past
    // the array.
    ASSERT_EQ(sizeof clauses / sizeof clauses[0], size_t(SortMovie::SORT_KEY_COUNT));
    for (int key = 0; key < SortMovie::SORT_KEY_COUNT; ++key) {
        EXPECT_EQ(SortMovie::GetSortMovieString(key), clauses[key]) << key;
        EXPECT_EQ(SortMovie::AddsCondition(key), key >= 11 && key <= 14) << key;
        // Key 10 orders by name and size to group duplicates; like keys 11 to 14 it filters rows,
        // though it adds no condition of its own.
        EXPECT_EQ(SortMovie::FiltersRows(key), key >= 10 && key <= 14) << key;
    }
    // Keys outside 0 to SORT_KEY_COUNT-1 give an empty clause, both negative ones and 23 and
    // above.
    for (int key : {-1, 23, 100, -5})
        EXPECT_EQ(SortMovie::GetSortMovieString(key), "") << key;
}

// Without the view counter the choice holds keys 0 to 10; with it, keys 11 to 14 follow, which
// makes 15 labels, and index 15 is past both lists.
TEST(SortMovie, ChoiceOffersViewKeysOnlyWithTheViewCounter)
{
    const wxArrayString without = SortMovie::GetSortChoiceLabels(false);
    ASSERT_EQ(without.GetCount(), 11u);
    EXPECT_EQ(without[0], "Access D");
    EXPECT_EQ(without[4], "FilePath A");
    EXPECT_EQ(without[10], "*Find Dup");
    const wxArrayString with = SortMovie::GetSortChoiceLabels(true);
    ASSERT_EQ(with.GetCount(), 15u);
    EXPECT_EQ(with[11], "*Count D");
    EXPECT_EQ(with[14], "*View A");
    EXPECT_EQ(SortMovie::GetSortLabel(15), "");
}

// Only single quotes are doubled; percent, underscore, backslash, double quote and non-ASCII text
// pass through unchanged.
TEST(SqlText, EscapeSingleQuortDoublesQuotesOnly)
{
    EXPECT_EQ(EscapeSingleQuort(""), "");
    EXPECT_EQ(EscapeSingleQuort("it's"), "it''s");
    EXPECT_EQ(EscapeSingleQuort("''"), "''''");
    const wxString other = wxString::FromUTF8("100% _x_ \\ \" ü 日本");
    EXPECT_EQ(EscapeSingleQuort(other), other);
}

// SqlIntegerText returns the plain decimal text of a value that fits a signed 64-bit integer, or
// empty: "+7" and "007" become "7", the int64 maximum is kept, one more is refused, and spaces,
// fractions, hex and trailing text are refused.
TEST(SqlText, IntegersAreDecimalDigitsWithAnOptionalSign)
{
    const struct {
        const char* text;
        const char* sql; // empty: no number
    } cases[] = {{"0", "0"},
                 {"65", "65"},
                 {"-1", "-1"},
                 {"+7", "7"},
                 {"007", "7"},
                 {"9223372036854775807", "9223372036854775807"},
                 {"9223372036854775808", ""},
                 {"", ""},
                 {"-", ""},
                 {" 5", ""},
                 {"5 ", ""},
                 {"1.5", ""},
                 {"0x10", ""},
                 {"1; DROP TABLE MOVIE", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(SqlIntegerText(c.text), c.sql) << '"' << c.text << '"';
}
