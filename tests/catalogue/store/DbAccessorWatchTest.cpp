// The watch-folder statements and how a folder stands to the registered watch folders.
#include <memory>

#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "DbAccessor.h"
#include "TempFolder.h"
#include "TextPrinter.h"

namespace {

// Sets auto and watch to "1"; m_spare gets a value only to show that it is neither written nor
// read back.
WatchRec MakeWatch(const wxString& dir, const wxString& sub = "0")
{
    WatchRec rec;
    rec.m_spare = "not stored";
    rec.m_dir = dir;
    rec.m_auto = "1";
    rec.m_watch = "1";
    rec.m_sub = sub;
    return rec;
}

// Same arrangement as ScoreStatements: a fresh copy of the template catalogue per test.
class WatchStatements : public ::testing::Test {
protected:
    void SetUp() override
    {
        const wxString path = CopyTemplateDatabase(m_folder.File("Reelkeep.db"));
        ASSERT_FALSE(path.empty()) << "nodata.db missing in the program folder";
        m_db = std::make_unique<DbAccessor>(path);
    }

    void Register(const wxString& dir)
    {
        // On failure the message names the folder that could not be registered.
        ASSERT_EQ(m_db->InsertIntoWatchRec(MakeWatch(dir)), 0) << dir;
    }

    TempFolder m_folder{"watch-db"};
    std::unique_ptr<DbAccessor> m_db;
};

} // namespace

TEST_F(WatchStatements, InsertSelectUpdateAndDelete)
{
    Register("/v/z/");
    const wxString odd = wxString::FromUTF8("/v/it's 100%_ü\\/");
    Register(odd);
    EXPECT_EQ(m_db->InsertIntoWatchRec(MakeWatch("/v/z/")), 19); // one row per folder

    // UpdateWatchRec finds the row by its DIR and rewrites the flags, here sub to "1" and auto to
    // "0".
    WatchRec changed = MakeWatch("/v/z/", "1");
    changed.m_auto = "0";
    EXPECT_EQ(m_db->UpdateWatchRec(changed), 0);

    WatchRecList list;
    list.Append(new WatchRec); // cleared first
    EXPECT_EQ(m_db->SelectFromWatch(list), 0);
    ASSERT_EQ(list.GetCount(), 2u);
    const WatchRec& first = *list.Item(0)->GetData(); // ordered by DIR
    const WatchRec& second = *list.Item(1)->GetData();
    // The odd path sorts before "/v/z/" because 'i' comes before 'z'.
    EXPECT_EQ(first.m_dir, odd);
    // MakeWatch set m_spare, yet the select gives it back empty.
    EXPECT_EQ(first.m_spare, "");
    EXPECT_EQ(second.m_dir, "/v/z/");
    EXPECT_EQ(second.m_auto, "0");
    EXPECT_EQ(second.m_watch, "1");
    EXPECT_EQ(second.m_sub, "1");

    // The whole text must match: no final separator, other case or wildcard deletes nothing.
    for (const char* other : {"/v/z", "/V/Z/", "/v/_/", "%"})
        EXPECT_EQ(m_db->DeleteWatchRec(other), 0) << other;
    EXPECT_EQ(m_db->SelectFromWatch(list), 0);
    EXPECT_EQ(list.GetCount(), 2u);
    // Deleting with the exact text, quote, percent, underscore and backslash included, removes
    // just that row; the count is checked because a delete that matched nothing also returns 0.
    EXPECT_EQ(m_db->DeleteWatchRec(odd), 0);
    EXPECT_EQ(m_db->SelectFromWatch(list), 0);
    EXPECT_EQ(list.GetCount(), 1u);
}

// The list gets the record of a stored row only, with the values the row was given.
TEST_F(WatchStatements, InsertWatchFolderStoresAndListsTheRow)
{
    WatchRecList list;
    // The bool sets both auto and watch; sub is stored as "0" either way.
    EXPECT_EQ(m_db->InsertWatchFolder("/v/album/", true, list), 0);
    EXPECT_EQ(m_db->InsertWatchFolder("/v/chosen/", false, list), 0);
    // The refused duplicate adds nothing to the list, which keeps the two earlier entries.
    EXPECT_EQ(m_db->InsertWatchFolder("/v/album/", false, list), 19); // there already
    ASSERT_EQ(list.GetCount(), 2u);

    WatchRecList stored;
    ASSERT_EQ(m_db->SelectFromWatch(stored), 0);
    ASSERT_EQ(stored.GetCount(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const WatchRec& listed = *list.Item(i)->GetData();
        const WatchRec& row = *stored.Item(i)->GetData();
        const wxString flag = i == 0 ? "1" : "0"; // by album creation, then chosen
        EXPECT_EQ(listed.m_dir, row.m_dir) << i;
        EXPECT_EQ(listed.m_auto + listed.m_watch + listed.m_sub, flag + flag + "0") << row.m_dir;
        EXPECT_EQ(row.m_auto + row.m_watch + row.m_sub, flag + flag + "0") << row.m_dir;
    }
}

// Expected codes: 0 for no relation, 1 for the registered folder itself (trailing slash optional,
// case counts), 2 for a folder below it, and 3 for a folder that contains it, reported only when
// checkContains is true.
TEST_F(WatchStatements, ExistsWatchFolderRelations)
{
    EXPECT_EQ(m_db->ExistsWatchFolder("/m/Movies/", true), 0); // empty table
    Register("/m/Movies/");
    const struct {
        const char* folder;
        bool checkContains;
        int expected;
    } cases[] = {
        {"/m/Movies", false, 1},
        {"/m/Movies/", true, 1},
        {"/m/movies/", true, 0},
        {"/m/Movies/Series/", false, 2},
        {"/m/Movies/Series", true, 2},
        {"/m/Movies2/", true, 0},
        {"/m/", true, 3},
        {"/m/", false, 0},
        {"/m", true, 3},
        {"/", true, 3},
        {"/x/", true, 0},
        {"/m/Movie", true, 0},
        {"/m/M_vies/", true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_db->ExistsWatchFolder(c.folder, c.checkContains), c.expected)
            << c.folder << (c.checkContains ? " contains" : "");
}

// With a folder and its parent both registered, the exact match wins (1 over 2); a sibling below
// the parent gives 2, and a folder holding both gives 3.
TEST_F(WatchStatements, RowNamingTheFolderItselfWins)
{
    Register("/d/A/");
    Register("/d/A/B/");
    EXPECT_EQ(m_db->ExistsWatchFolder("/d/A/B/", true), 1);
    EXPECT_EQ(m_db->ExistsWatchFolder("/d/A/C/", true), 2);
    EXPECT_EQ(m_db->ExistsWatchFolder("/d/A/B/x/", false), 2);
    EXPECT_EQ(m_db->ExistsWatchFolder("/d/", true), 3);
}
