// Saving scores, view counts and comments into SCORE and restoring them into MOVIE.
#include <memory>

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include "CatalogueFixture.h"
#include "DbAccessor.h"
#include "ScoreTable.h"
#include "TempFolder.h"

namespace {

// Each test gets its own copy of the template database in a TempFolder, opened through one
// DbAccessor.
class ScoreTableTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(OpenFreshDatabase()); }

    // Drops the open accessor before the template is copied to the same path. An empty path from
    // the copy counts as failure.
    bool OpenFreshDatabase()
    {
        m_db.reset();
        const wxString path = CopyTemplateDatabase(m_folder.File("Reelkeep.db"));
        if (path.empty())
            return false;
        m_db = std::make_unique<DbAccessor>(path);
        return true;
    }

    // A catalogued file that exists on disk.
    wxString AddMovie(const wxString& name, const wxString& fingerprint)
    {
        // The file is written on disk because Save leaves out catalogued files that are gone.
        const wxString path = m_folder.WriteFile("media/" + name, "x");
        // A 0 from the insert means it succeeded.
        EXPECT_EQ(m_db->InsertIntoMovieRec(MakeMovieRec(path, fingerprint)), 0);
        return path;
    }

    MovieRec Movie(const wxString& path)
    {
        MovieRecList list;
        m_db->SelectFromMovieWithPath(list, path);
        EXPECT_EQ(list.GetCount(), 1u) << path;
        // Returns an empty MovieRec when nothing matched, so the test goes on to fail at its value
        // checks rather than read from an empty list.
        return list.IsEmpty() ? MovieRec() : *list.GetFirst()->GetData();
    }

    int ScoreRows()
    {
        ScoreRecList rows;
        m_db->SelectScore(rows);
        return static_cast<int>(rows.GetCount());
    }

    // Declared before m_db, so it is destroyed after the accessor.
    TempFolder m_folder{"score-table"};
    std::unique_ptr<DbAccessor> m_db;
};

// SCORE rows are keyed by these fingerprints, not by paths.
const char* const kFp1 = "11111111111111111111111111111111";
const char* const kFp2 = "22222222222222222222222222222222";

} // namespace

TEST_F(ScoreTableTest, RebuiltCatalogueGetsScoresCountsAndCommentsBackForEveryCopy)
{
    const wxString a = AddMovie("a.avi", kFp1);
    const wxString b = AddMovie("b.avi", kFp2);
    AddMovie("plain.avi", "33333333333333333333333333333333");
    // a gets score 2 and view count 1; b gets a comment with a quote and non-ASCII letters.
    m_db->ScoreUpMovie(a);
    m_db->ScoreUpMovie(a);
    m_db->ViewCountUp(a);
    m_db->UpdateMovieComment(b, wxString::FromUTF8("it's ok – ü"));
    EXPECT_EQ(ScoreTable::Save(*m_db), 0);
    EXPECT_EQ(ScoreRows(), 2); // the movie without score or comment has no row

    // MOVIE is made again from nothing; the same files also appear under other paths.
    m_db->UpdateMovie("DELETE FROM MOVIE");
    // The paths a2 and the re-added a share kFp1, and b2 shares kFp2. Each new row starts at score
    // 0.
    const wxString a2 = AddMovie("copy/a again.avi", kFp1);
    AddMovie("a.avi", kFp1);
    const wxString b2 = AddMovie("copy/b.avi", kFp2);
    EXPECT_EQ(Movie(a2)[MovieRec::SCORE], "0");

    // Restore matches rows by fingerprint, so both copies of a get score 2 and view count 1.
    EXPECT_EQ(ScoreTable::Restore(*m_db), 0);
    for (const wxString& path : {a, a2}) {
        EXPECT_EQ(Movie(path)[MovieRec::SCORE], "2") << path;
        EXPECT_EQ(Movie(path)[MovieRec::VIEW_COUNT], "1") << path;
    }
    EXPECT_EQ(Movie(b2)[MovieRec::COMMENT1], wxString::FromUTF8("it's ok – ü"));
    // b had only a comment, so b2's score stays 0.
    EXPECT_EQ(Movie(b2)[MovieRec::SCORE], "0");
    // No transaction is left open: another one can begin.
    EXPECT_EQ(m_db->UpdateMovie("BEGIN"), 0);
    EXPECT_EQ(m_db->UpdateMovie("COMMIT"), 0);
}

TEST_F(ScoreTableTest, SaveLeavesOutFilesThatAreGone)
{
    const wxString a = AddMovie("a.avi", kFp1);
    const wxString b = AddMovie("b.avi", kFp2);
    m_db->ScoreUpMovie(a);
    m_db->ScoreUpMovie(b);
    ASSERT_EQ(ScoreTable::Save(*m_db), 0);
    ASSERT_EQ(ScoreRows(), 2);
    ASSERT_TRUE(wxRemoveFile(b));
    // The second Save leaves one row: the row b got from the first Save does not stay once b's
    // file is gone.
    EXPECT_EQ(ScoreTable::Save(*m_db), 0);
    ScoreRecList rows;
    m_db->SelectScore(rows);
    ASSERT_EQ(rows.GetCount(), 1u);
    EXPECT_EQ(rows.GetFirst()->GetData()->m_movie_name, kFp1);
}

// Regression: a SCORE value that is no number must not become part of the restore's statement.
TEST_F(ScoreTableTest, RestoreLeavesOutRowsWhoseNumbersAreNoIntegers)
{
    const wxString a = AddMovie("a.avi", kFp1);
    const wxString b = AddMovie("b.avi", kFp2);
    // The score column holds text with a comma and an assignment. Restore must leave this row out
    // whole.
    m_db->UpdateMovie(wxString::Format("INSERT INTO SCORE(movie_name, score, view, comment) "
                                       "VALUES('%s', '5, comment1 = ''hacked''', 1, 'x')",
                                       kFp1));
    // A valid row whose comment holds a quote, doubled inside the SQL literal.
    m_db->UpdateMovie(wxString::Format(
        "INSERT INTO SCORE(movie_name, score, view, comment) VALUES('%s', 4, 7, 'it''s')", kFp2));
    EXPECT_EQ(ScoreTable::Restore(*m_db), 0);
    // a keeps score 0 and an empty comment: nothing from its row reached MOVIE.
    EXPECT_EQ(Movie(a)[MovieRec::SCORE], "0");
    EXPECT_EQ(Movie(a)[MovieRec::COMMENT1], "");
    EXPECT_EQ(Movie(b)[MovieRec::SCORE], "4");
    EXPECT_EQ(Movie(b)[MovieRec::VIEW_COUNT], "7");
    // The doubled quote comes through as a single one.
    EXPECT_EQ(Movie(b)[MovieRec::COMMENT1], "it's");
}

TEST_F(ScoreTableTest, BrokenDatabaseReportsAnErrorAndChangesNothing)
{
    const wxString path = m_folder.WriteFile("broken.db", "not a database at all");
    DbAccessor broken(path);
    // Both calls return non-zero on a file that is no database, and the file keeps its bytes.
    EXPECT_NE(ScoreTable::Save(broken), 0);
    EXPECT_NE(ScoreTable::Restore(broken), 0);
    EXPECT_EQ(ReadFileBytes(path), "not a database at all");
}

TEST_F(ScoreTableTest, RestoreRewritesOnlyRowsThatDifferFromScore)
{
    const wxString a = AddMovie("a.avi", kFp1);
    const wxString b = AddMovie("b.avi", kFp2);
    m_db->ScoreUpMovie(a);
    m_db->UpdateMovieComment(b, "kept");
    ASSERT_EQ(ScoreTable::Save(*m_db), 0);
    // Every rewritten MOVIE row leaves a row in WATCH, which the test counts.
    ASSERT_EQ(m_db->UpdateMovie("CREATE TRIGGER COUNT_WRITES AFTER UPDATE ON MOVIE BEGIN "
                                "INSERT INTO WATCH VALUES(new.movie_path || (SELECT count(*) "
                                "FROM WATCH), '0', '0', '0'); END"),
              0);
    // Counts WATCH rows, one per MOVIE update since the trigger was made. The count suffix keeps
    // each inserted path distinct.
    auto writes = [this] {
        WatchRecList rows;
        m_db->SelectFromWatch(rows);
        return rows.GetCount();
    };
    // Right after Save, MOVIE matches SCORE, so Restore writes nothing.
    EXPECT_EQ(ScoreTable::Restore(*m_db), 0);
    EXPECT_EQ(writes(), 0u) << "the catalogue was in step with SCORE";

    // a's score falls from 1 to 0 while its SCORE row still holds 1.
    m_db->ScoreDownMovie(a); // one write; a differs from SCORE now
    ASSERT_EQ(writes(), 1u);
    // Restore brings a back to 1 with one write. b, whose comment matches, is not rewritten.
    EXPECT_EQ(ScoreTable::Restore(*m_db), 0);
    EXPECT_EQ(writes(), 2u) << "only a is written back";
    EXPECT_EQ(Movie(a)[MovieRec::SCORE], "1");
    EXPECT_EQ(Movie(b)[MovieRec::COMMENT1], "kept");
}
