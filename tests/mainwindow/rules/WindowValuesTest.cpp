// The rules by which the main window's values come back: the sort key, the search
// history and texts that must not change on the way.
#include "WindowValues.h"
#include "ConfigStore.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

namespace {

wxArrayString Labels(int count)
{
    const char* all[] = {"Access D",   "Access A", "Score D",  "Score A",    "FilePath A",
                         "FilePath D", "Size A",   "Size D",   "Duration A", "Duration D",
                         "*Find Dup",  "*Count D", "*Count A", "*View D",    "*View A"};
    wxArrayString labels;
    for (int i = 0; i < count; ++i)
        labels.Add(all[i]);
    return labels;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { store.DeleteAll(); }
    void TearDown() override { store.DeleteAll(); }
    platform::ConfigStore store{"Orvanta", "ValuesTest"};
};

} // namespace

TEST(WindowValuesTest, SortKeyComesBackOnlyWhenTheChoiceShowsIt)
{
    const struct {
        long stored;
        int labels;
        int restored;
    } cases[] = {
        {3, 15, 3}, // "Score A"
        {0, 11, 0},  {9, 11, 9},  {10, 15, 0}, // "*Find Dup" is not restored
        {11, 15, 0}, // nor the view counts
        {14, 15, 0}, {12, 11, 0}, // a counter key with the view counter off shows as key 0
        {15, 15, 0}, {99, 11, 0}, {-1, 15, 0}, {2, 0, 0}, // an empty choice
    };
    for (const auto& c : cases)
        EXPECT_EQ(RestoredSortKey(c.stored, Labels(c.labels)), c.restored)
            << c.stored << " of " << c.labels;
}

TEST_F(StoreTest, SearchHistoryIsReadNewestFirstAndAtMostThree)
{
    EXPECT_TRUE(ReadSearchHistory(store).IsEmpty());

    store.Write("SerchKeywordCounts", 5L);
    for (int i = 0; i < 5; ++i)
        store.Write(wxString::Format("SearchKeyword#%d", i), wxString::Format("k%d", i));
    wxArrayString read = ReadSearchHistory(store);
    ASSERT_EQ(read.GetCount(), 3u);
    EXPECT_EQ(read[0], "k0");
    EXPECT_EQ(read[2], "k2");

    store.Write("SearchKeyword#1", wxString());
    read = ReadSearchHistory(store);
    ASSERT_EQ(read.GetCount(), 2u);
    EXPECT_EQ(read[1], "k2");

    store.Write("SerchKeywordCounts", 0L);
    EXPECT_TRUE(ReadSearchHistory(store).IsEmpty());
    store.Write("SerchKeywordCounts", -3L);
    EXPECT_TRUE(ReadSearchHistory(store).IsEmpty());
}

TEST_F(StoreTest, SearchHistoryIsWrittenWithoutItsLastItem)
{
    wxArrayString items;
    items.Add("b");
    items.Add("a");
    items.Add("(clear history)");
    WriteSearchHistory(store, items);
    EXPECT_EQ(store.ReadLong("SerchKeywordCounts", -9), 2);
    EXPECT_EQ(store.Read("SearchKeyword#0", wxString()), "b");
    EXPECT_EQ(store.Read("SearchKeyword#1", wxString()), "a");
    EXPECT_FALSE(store.HasEntry("SearchKeyword#2"));
    const wxArrayString read = ReadSearchHistory(store);
    ASSERT_EQ(read.GetCount(), 2u);
    EXPECT_EQ(read[0], "b");
    EXPECT_EQ(read[1], "a");

    // A shorter history leaves the older values in the store, never read again.
    items.RemoveAt(0);
    WriteSearchHistory(store, items);
    EXPECT_EQ(store.ReadLong("SerchKeywordCounts", -9), 1);
    EXPECT_EQ(store.Read("SearchKeyword#1", wxString()), "a");
    EXPECT_EQ(ReadSearchHistory(store).GetCount(), 1u);
}

// A keyword or folder holding "$HOME" came back with the home folder in its place.
TEST_F(StoreTest, TextsComeBackExactlyAsWritten)
{
    wxSetEnv("REELKEEP_VALUES_TEST", "expanded");
    store.SetExpandEnvVars(true);
    store.Write("SelectedTreeDir", "/v/$REELKEEP_VALUES_TEST/${HOME}/%x");
    store.Write("SerchKeywordCounts", 1L);
    store.Write("SearchKeyword#0", "$REELKEEP_VALUES_TEST");
    EXPECT_EQ(ReadExactText(store, "SelectedTreeDir"), "/v/$REELKEEP_VALUES_TEST/${HOME}/%x");
    EXPECT_EQ(ReadSearchHistory(store)[0], "$REELKEEP_VALUES_TEST");
    EXPECT_TRUE(store.IsExpandingEnvVars()); // the settings keep their expansion
    EXPECT_EQ(store.Read("SearchKeyword#0", wxString()), "expanded");
}
