// The SCORE and TempFiles rewrites and the view-counter reset.
#include "StringList.h"
#include <memory>

#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "DbAccessor.h"
#include "TempFolder.h"
#include "TextPrinter.h"

namespace {

// Each test gets its own copy of the template catalogue in a temporary folder and a DbAccessor
// opened on it, so rows written by one test never reach another.
class ScoreStatements : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty path means the template could not be copied; the fatal assertion then ends
        // SetUp, and gtest skips the test body, so m_db is never used while null.
        m_path = CopyTemplateDatabase(m_folder.File("Reelkeep.db"));
        ASSERT_FALSE(m_path.empty()) << "nodata.db missing in the program folder";
        m_db = std::make_unique<DbAccessor>(m_path);
    }

    // Refills m_scores from the SCORE table and only records a failure if SelectScore does not
    // return 0, so the test goes on; returning the member lets later lines read the same list
    // through m_scores.
    ScoreRecList& Scores()
    {
        EXPECT_EQ(m_db->SelectScore(m_scores), 0);
        return m_scores;
    }

    TempFolder m_folder{"score-db"};
    wxString m_path;
    std::unique_ptr<DbAccessor> m_db;
    ScoreRecList m_scores;
};

} // namespace

// Each InsertIntoScore call replaces the whole table; within one call a repeated movie name keeps
// the values of its last row, so "aa" ends with 4, 12 and "second".
TEST_F(ScoreStatements, RewriteReplacesAllRowsAndLastRowOfAFingerprintWins)
{
    // The four arguments are parallel lists of name, score, view and comment, one entry per row;
    // this seeded "old" row must be gone after the next call.
    ASSERT_EQ(
        m_db->InsertIntoScore(Strings({"old"}), Strings({"1"}), Strings({"1"}), Strings({""})), 0);
    EXPECT_EQ(m_db->InsertIntoScore(Strings({"aa", "bb", "aa"}), Strings({"3", "5", "4"}),
                                    Strings({"10", "0", "12"}),
                                    Strings({"first", "it's 100% \\ ü", "second"})),
              0);
    ScoreRecList& rows = Scores();
    // Two rows: "old" was replaced, and the two "aa" rows folded into one beside "bb".
    ASSERT_EQ(rows.GetCount(), 2u);
    for (auto node = rows.GetFirst(); node; node = node->GetNext()) {
        const ScoreRec& rec = *node->GetData();
        if (rec.m_movie_name == "aa") {
            EXPECT_EQ(rec.m_score, "4");
            EXPECT_EQ(rec.m_view, "12");
            EXPECT_EQ(rec.m_comment, "second");
        } else {
            EXPECT_EQ(rec.m_movie_name, "bb");
            // The quote, percent sign, backslash and non-ASCII letter must come back unchanged
            // through UTF-8.
            EXPECT_EQ(rec.m_comment, wxString::FromUTF8("it's 100% \\ ü"));
        }
        // The rewrite never fills the spare column, so it reads back empty.
        EXPECT_EQ(rec.m_spare1, "");
    }
}

TEST_F(ScoreStatements, EmptyRewriteLeavesTableEmpty)
{
    ASSERT_EQ(m_db->InsertIntoScore(Strings({"aa"}), Strings({"1"}), Strings({"1"}), Strings({""})),
              0);
    // Empty lists still succeed and clear the table; they are not treated as nothing to do.
    EXPECT_EQ(m_db->InsertIntoScore({}, {}, {}, {}), 0);
    EXPECT_EQ(Scores().GetCount(), 0u);
}

// A score that is not an integer drops only its own row and the call still returns 0: "2); DELETE
// FROM MOVIE; --" and "" are both refused, so only "aa" is stored.
TEST_F(ScoreStatements, RowWhoseNumberIsNoNumberIsLeftOut)
{
    EXPECT_EQ(m_db->InsertIntoScore(Strings({"aa", "bb", "cc"}),
                                    Strings({"1", "2); DELETE FROM MOVIE; --", ""}),
                                    Strings({"1", "0", "0"}), Strings({"", "", ""})),
              0);
    ASSERT_EQ(Scores().GetCount(), 1u);
    EXPECT_EQ(m_scores.GetFirst()->GetData()->m_movie_name, "aa");
}

// Lists of unequal length (two names, one score) give a nonzero result, and the seeded row
// survives, so the length check happens before anything is removed.
TEST_F(ScoreStatements, ShortParallelArraysAreRefusedAndKeepOldRows)
{
    ASSERT_EQ(
        m_db->InsertIntoScore(Strings({"old"}), Strings({"1"}), Strings({"1"}), Strings({""})), 0);
    EXPECT_NE(m_db->InsertIntoScore(Strings({"aa", "bb"}), Strings({"1"}), Strings({"1", "2"}),
                                    Strings({"", ""})),
              0);
    ASSERT_EQ(Scores().GetCount(), 1u);
    EXPECT_EQ(m_scores.GetFirst()->GetData()->m_movie_name, "old");
}

// While a second connection holds the write lock, each of the three writers is expected to return
// 5 and leave the stored rows as they were.
TEST_F(ScoreStatements, RewriteWhileAnotherConnectionWritesKeepsOldRows)
{
    ASSERT_EQ(
        m_db->InsertIntoScore(Strings({"old"}), Strings({"2"}), Strings({"3"}), Strings({"kept"})),
        0);
    {
        DbAccessor other(m_path);
        // BEGIN IMMEDIATE takes the write lock on the shared file and keeps it until the ROLLBACK
        // below.
        ASSERT_EQ(other.UpdateMovie("BEGIN IMMEDIATE"), 0);
        EXPECT_EQ(
            m_db->InsertIntoScore(Strings({"new"}), Strings({"1"}), Strings({"1"}), Strings({""})),
            5);
        EXPECT_EQ(m_db->InsertIntoTempFiles(Strings({"/v/a.avi"})), 5);
        EXPECT_EQ(m_db->ResetViewCounter(), 5);
        // The lock is released here, before other is closed at the end of the block.
        other.UpdateMovie("ROLLBACK");
    }
    ASSERT_EQ(Scores().GetCount(), 1u);
    EXPECT_EQ(m_scores.GetFirst()->GetData()->m_comment, "kept");
    EXPECT_EQ(m_scores.GetFirst()->GetData()->m_view, "3");
    // Nothing was left open: the next rewrite works.
    EXPECT_EQ(
        m_db->InsertIntoScore(Strings({"new"}), Strings({"1"}), Strings({"1"}), Strings({""})), 0);
}

// ResetViewCounter sets VIEW_COUNT to 0 and clears VIEW_DATE in MOVIE while leaving SCORE; in the
// SCORE table it zeroes view and keeps score and comment.
TEST_F(ScoreStatements, ResetViewCounterResetsMovieAndKeptCounts)
{
    EXPECT_EQ(m_db->ResetViewCounter(), 0); // empty tables
    ASSERT_EQ(m_db->InsertIntoMovieRec(MakeMovieRec("/v/a.avi", "aa")), 0);
    // Count, date and score are raised only so that there is something to reset; these return
    // values are not checked.
    m_db->ViewCountUp("/v/a.avi");
    m_db->UpdateViewDate("/v/a.avi", "2024/01/01 00:00:00");
    m_db->ScoreUpMovie("/v/a.avi");
    ASSERT_EQ(
        m_db->InsertIntoScore(Strings({"aa"}), Strings({"1"}), Strings({"1"}), Strings({"c"})), 0);

    EXPECT_EQ(m_db->ResetViewCounter(), 0);
    MovieRecList movies;
    m_db->SelectFromMovieWithPath(movies, "/v/a.avi");
    ASSERT_EQ(movies.GetCount(), 1u);
    EXPECT_EQ((*movies.GetFirst()->GetData())[MovieRec::VIEW_COUNT], "0");
    EXPECT_EQ((*movies.GetFirst()->GetData())[MovieRec::VIEW_DATE], "");
    EXPECT_EQ((*movies.GetFirst()->GetData())[MovieRec::SCORE], "1");
    // What start-up restores from SCORE no longer brings the old count back.
    ASSERT_EQ(Scores().GetCount(), 1u);
    EXPECT_EQ(m_scores.GetFirst()->GetData()->m_view, "0");
    EXPECT_EQ(m_scores.GetFirst()->GetData()->m_score, "1");
    EXPECT_EQ(m_scores.GetFirst()->GetData()->m_comment, "c");
}

// A TempFiles rewrite replaces the earlier list; SelectUnRegMovie lists each stored path once and
// leaves out paths that have a MOVIE row.
TEST_F(ScoreStatements, TempFilesListsEachUnregisteredPathOnce)
{
    const wxString odd = wxString::FromUTF8("/v/it's ü 100%.avi");
    ASSERT_EQ(m_db->InsertIntoTempFiles(Strings({"/v/old.avi"})), 0); // replaced by the next
    ASSERT_EQ(m_db->InsertIntoTempFiles(
                  Strings({"/v/a.avi", "/v/a.avi", "/v/b.avi", "/v/it's ü 100%.avi"})),
              0);
    ASSERT_EQ(m_db->InsertIntoMovieRec(MakeMovieRec("/v/b.avi")), 0);

    TempFilesRecList list;
    list.Append(new TempFilesRec); // cleared first
    EXPECT_EQ(m_db->SelectUnRegMovie(list), 0);
    // Four paths in: the repeated "/v/a.avi" counts once and "/v/b.avi" is registered, which
    // leaves 2.
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.Item(0)->GetData()->m_movie_path, "/v/a.avi");
    EXPECT_EQ(list.Item(1)->GetData()->m_movie_path, odd);
    EXPECT_EQ(list.Item(1)->GetData()->m_spare1, "");

    // An empty rewrite empties the table, and the next select clears the list it is given.
    EXPECT_EQ(m_db->InsertIntoTempFiles({}), 0);
    EXPECT_EQ(m_db->SelectUnRegMovie(list), 0);
    EXPECT_EQ(list.GetCount(), 0u);
}
