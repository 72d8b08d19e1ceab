// The movie statements of the catalogue store on a real database made from the template.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "DbAccessor.h"
#include "TempFolder.h"
#include "TextPrinter.h"

namespace {

// Each test gets a fresh copy of the template in its own temporary folder. OpenFreshDatabase also
// resets the store inside a test that loops over cases.
class MovieStatements : public ::testing::Test {
protected:
    void SetUp() override { OpenFreshDatabase(); }

    void OpenFreshDatabase()
    {
        // The previous store is closed before its file is replaced by a new copy at the same path.
        m_db.reset();
        const wxString path = CopyTemplateDatabase(m_folder.File("Reelkeep.db"));
        ASSERT_FALSE(path.empty()) << "nodata.db missing in the program folder";
        m_db = std::make_unique<DbAccessor>(path);
        ASSERT_EQ(m_db->GetOpenResult(), 0);
    }

    // Inserts a row with a 32-character fingerprint, length 60 and size 1000 unless told
    // otherwise; any result but 0 fails the test.
    void Insert(const wxString& path,
                const wxString& fingerprint = "0123456789abcdef0123456789abcdef",
                const wxString& length = "60", const wxString& size = "1000")
    {
        ASSERT_EQ(m_db->InsertIntoMovieRec(MakeMovieRec(path, fingerprint, length, size)), 0)
            << path;
    }

    // The row of exactly this path; fails the test when there is none.
    MovieRec Row(const wxString& path)
    {
        MovieRecList list;
        EXPECT_EQ(m_db->SelectFromMovieWithPath(list, path), 0);
        EXPECT_EQ(list.GetCount(), 1u) << path;
        // With no row, an empty MovieRec is returned, so the caller's checks fail on the values
        // instead of reading through a null entry.
        return list.IsEmpty() ? MovieRec() : *list.GetFirst()->GetData();
    }

    // Counts every row, in the same way as MovieCount in the file tests.
    size_t RowCount()
    {
        MovieRecList list;
        m_db->SelectFromMovie(list, "", "", SortMovie::SORT_NONE, 1, "", true);
        return list.GetCount();
    }

    TempFolder m_folder{"movie-db"};
    std::unique_ptr<DbAccessor> m_db;
};

} // namespace

TEST_F(MovieStatements, InsertStoresEveryFieldInItsColumn)
{
    MovieRec rec = MakeMovieRec("/v/a.avi", "ffeeddccbbaa99887766554433221100", "65", "123456");
    rec[MovieRec::CONTAINER] = "";
    rec[MovieRec::VIDEO] = "Video: h264, 320x240";
    rec[MovieRec::AUDIO] = "Audio: aac, 44100 Hz";
    ASSERT_EQ(m_db->InsertIntoMovieRec(rec), 0);
    Insert("/v/b.avi");

    const MovieRec row = Row("/v/a.avi");
    EXPECT_EQ(row[MovieRec::MOVIE_ID], "1"); // NULL (max + 1 of no rows) numbers itself
    EXPECT_EQ(Row("/v/b.avi")[MovieRec::MOVIE_ID], "2");
    EXPECT_EQ(row[MovieRec::MOVIE_NAME], "ffeeddccbbaa99887766554433221100");
    EXPECT_EQ(row[MovieRec::MOVIE_LENGTH], "65");
    EXPECT_EQ(row[MovieRec::MOVIE_SIZE], "123456");
    // The three dates come back exactly as given. The columns the insert does not set read as
    // score 0, view count 0, and empty view date, comment and style folder.
    EXPECT_EQ(row[MovieRec::LAST_DATE], rec[MovieRec::LAST_DATE]);
    EXPECT_EQ(row[MovieRec::FILE_DATE], rec[MovieRec::FILE_DATE]);
    EXPECT_EQ(row[MovieRec::REGIST_DATE], rec[MovieRec::REGIST_DATE]);
    EXPECT_EQ(row[MovieRec::SCORE], "0");
    EXPECT_EQ(row[MovieRec::VIEW_COUNT], "0");
    EXPECT_EQ(row[MovieRec::VIEW_DATE], "");
    EXPECT_EQ(row[MovieRec::VIDEO], "Video: h264, 320x240");
    EXPECT_EQ(row[MovieRec::AUDIO], "Audio: aac, 44100 Hz");
    EXPECT_EQ(row[MovieRec::COMMENT1], "");
    EXPECT_EQ(row[MovieRec::STYLE_DIR], "");
    EXPECT_EQ(row.m_count, 0);
}

// The second insert of the same path fails with 19. The first row's fingerprint and length stay:
// the insert never replaces an existing row.
TEST_F(MovieStatements, InsertOfCataloguedPathFailsWithConstraintAndKeepsRow)
{
    Insert("/v/a.avi", "11111111111111111111111111111111", "60");
    EXPECT_EQ(m_db->InsertIntoMovieRec(
                  MakeMovieRec("/v/a.avi", "22222222222222222222222222222222", "99")),
              19);
    EXPECT_EQ(Row("/v/a.avi")[MovieRec::MOVIE_NAME], "11111111111111111111111111111111");
    EXPECT_EQ(Row("/v/a.avi")[MovieRec::MOVIE_LENGTH], "60");
}

// Length and size must be whole numbers. Empty text, "1.5", "12abc" and SQL-looking text each give
// 1 and add no row, while -1 is accepted.
TEST_F(MovieStatements, InsertWithLengthOrSizeThatIsNoNumberFails)
{
    const struct {
        const char* length;
        const char* size;
    } cases[] = {{"", "10"},
                 {"10", ""},
                 {"1.5", "10"},
                 {"10", "12abc"},
                 {"0); DELETE FROM MOVIE; --", "10"}};
    Insert("/v/keep.avi");
    for (const auto& c : cases) {
        EXPECT_EQ(m_db->InsertIntoMovieRec(MakeMovieRec("/v/x.avi", "ab", c.length, c.size)), 1)
            << c.length << " / " << c.size;
    }
    EXPECT_EQ(RowCount(), 1u);
    Insert("/v/still.jpg", "ab", "-1", "2048"); // the probe writes -1 for no length
}

// The texts here hold quotes, the LIKE wildcards % and _, backslashes, non-ASCII UTF-8,
// SQL-looking text and a name of 100,000 characters. Each one is inserted, commented and read back
// by its exact path.
TEST_F(MovieStatements, OddTextsComeBackUnchanged)
{
    const wxString odd[] = {"/v/it's \"quoted\".avi",
                            "/v/100% _done_.avi",
                            "/v/back\\slash\\.avi",
                            wxString::FromUTF8("/v/Ärger über Größe — 日本語.mkv"),
                            "/v/' OR '1'='1.avi",
                            "/v/x'); DROP TABLE MOVIE; --.avi",
                            "/v/" + wxString('a', 100000) + ".avi"};
    for (const wxString& path : odd) {
        MovieRec rec = MakeMovieRec(path);
        rec[MovieRec::VIDEO] = path;
        // Left(60) keeps the failure output short for the very long path.
        ASSERT_EQ(m_db->InsertIntoMovieRec(rec), 0) << path.Left(60);
        EXPECT_EQ(m_db->UpdateMovieComment(path, "c:" + path), 0);
    }
    EXPECT_EQ(RowCount(), sizeof odd / sizeof odd[0]);
    for (const wxString& path : odd) {
        const MovieRec row = Row(path);
        EXPECT_EQ(row[MovieRec::MOVIE_PATH], path);
        EXPECT_EQ(row[MovieRec::VIDEO], path);
        EXPECT_EQ(row[MovieRec::COMMENT1], "c:" + path);
    }
}

// A comment that looks like SQL is stored as plain text. The other row keeps its empty comment and
// score 0, and both rows remain.
TEST_F(MovieStatements, CommentMadeToLookLikeSqlChangesNothingElse)
{
    Insert("/v/a.avi");
    Insert("/v/b.avi");
    const wxString comment = "x' WHERE 1=1; UPDATE MOVIE SET SCORE = 5; DELETE FROM MOVIE; --";
    EXPECT_EQ(m_db->UpdateMovieComment("/v/a.avi", comment), 0);
    EXPECT_EQ(Row("/v/a.avi")[MovieRec::COMMENT1], comment);
    EXPECT_EQ(Row("/v/b.avi")[MovieRec::COMMENT1], "");
    EXPECT_EQ(Row("/v/b.avi")[MovieRec::SCORE], "0");
    EXPECT_EQ(RowCount(), 2u);
}

// UpdateMovieRec replaces the fingerprint, length and video from the record. The score, view
// count, view date and comment set by other calls are kept.
TEST_F(MovieStatements, UpdateMovieRecReplacesProbeColumnsAndKeepsUserValues)
{
    Insert("/v/a.avi", "11111111111111111111111111111111", "60", "1000");
    m_db->ScoreUpMovie("/v/a.avi");
    m_db->ViewCountUp("/v/a.avi");
    m_db->UpdateViewDate("/v/a.avi", "2024/05/06 07:08:09");
    m_db->UpdateMovieComment("/v/a.avi", "keep me");

    MovieRec rec = MakeMovieRec("/v/a.avi", "22222222222222222222222222222222", "90", "2000");
    rec[MovieRec::VIDEO] = "new video";
    EXPECT_EQ(m_db->UpdateMovieRec(rec), 0);
    const MovieRec row = Row("/v/a.avi");
    EXPECT_EQ(row[MovieRec::MOVIE_NAME], "22222222222222222222222222222222");
    EXPECT_EQ(row[MovieRec::MOVIE_LENGTH], "90");
    EXPECT_EQ(row[MovieRec::VIDEO], "new video");
    EXPECT_EQ(row[MovieRec::SCORE], "1");
    EXPECT_EQ(row[MovieRec::VIEW_COUNT], "1");
    EXPECT_EQ(row[MovieRec::VIEW_DATE], "2024/05/06 07:08:09");
    EXPECT_EQ(row[MovieRec::COMMENT1], "keep me");
    // A path with no row is not an error: the call still returns 0.
    EXPECT_EQ(m_db->UpdateMovieRec(MakeMovieRec("/v/none.avi")), 0); // no row: still 0
}

// Seven score-ups stop at 5 and seven score-downs at 0, and every call still returns 0. The view
// count goes from 9998 to 9999 and then stays at 9999.
TEST_F(MovieStatements, ScoreAndViewCountStopAtTheirLimits)
{
    Insert("/v/a.avi");
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(m_db->ScoreUpMovie("/v/a.avi"), 0);
    EXPECT_EQ(Row("/v/a.avi")[MovieRec::SCORE], "5");
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(m_db->ScoreDownMovie("/v/a.avi"), 0);
    EXPECT_EQ(Row("/v/a.avi")[MovieRec::SCORE], "0");

    ASSERT_EQ(m_db->UpdateMovie("UPDATE MOVIE SET VIEW_COUNT = 9998"), 0);
    EXPECT_EQ(m_db->ViewCountUp("/v/a.avi"), 0);
    EXPECT_EQ(Row("/v/a.avi")[MovieRec::VIEW_COUNT], "9999");
    EXPECT_EQ(m_db->ViewCountUp("/v/a.avi"), 0);
    EXPECT_EQ(Row("/v/a.avi")[MovieRec::VIEW_COUNT], "9999");
}

TEST_F(MovieStatements, ExistsAndPlaceholderFingerprint)
{
    Insert("/v/a.avi");
    // A row with the fingerprint "0000000000000000" exists by path, yet ExistsMoviePathAndValid is
    // false for it.
    Insert("/v/placeholder.avi", "0000000000000000");
    EXPECT_TRUE(m_db->ExistsMoviePath("/v/a.avi"));
    EXPECT_TRUE(m_db->ExistsMoviePathAndValid("/v/a.avi"));
    EXPECT_TRUE(m_db->ExistsMoviePath("/v/placeholder.avi"));
    EXPECT_FALSE(m_db->ExistsMoviePathAndValid("/v/placeholder.avi"));
    EXPECT_FALSE(m_db->ExistsMoviePath("/v/A.avi")); // paths are case-sensitive
    EXPECT_FALSE(m_db->ExistsMoviePathAndValid("/v/none.avi"));
    // The _ in the path is matched as itself and not as a wildcard, so "/v/a.av_" finds no row.
    EXPECT_FALSE(m_db->ExistsMoviePath("/v/a.av_"));
}

// Only exact fingerprints are counted: "aa" gives 2 and "cc" gives 0, and text with quotes matches
// nothing.
TEST_F(MovieStatements, CountMovieNameCountsRowsOfOneFingerprint)
{
    Insert("/v/a.avi", "aa");
    Insert("/v/b.avi", "aa");
    Insert("/v/c.avi", "bb");
    EXPECT_EQ(m_db->CountMovieName("aa"), 2);
    EXPECT_EQ(m_db->CountMovieName("bb"), 1);
    EXPECT_EQ(m_db->CountMovieName("cc"), 0);
    EXPECT_EQ(m_db->CountMovieName("' OR ''='"), 0);
}

TEST_F(MovieStatements, SelectWithScoreListsScoredOrCommentedRows)
{
    Insert("/v/plain.avi");
    Insert("/v/scored.avi");
    Insert("/v/commented.avi");
    m_db->ScoreUpMovie("/v/scored.avi");
    m_db->UpdateMovieComment("/v/commented.avi", "nice");
    MovieRecList list;
    // The list already holds a stale entry, so the result of exactly two rows shows the select
    // clears it first.
    list.Append(new MovieRec); // cleared first
    EXPECT_EQ(m_db->SelectFromMovieWithScore(list), 0);
    ASSERT_EQ(list.GetCount(), 2u);
    // The order checked is the insertion order of the two matching rows; the plain row, with no
    // score and no comment, is left out.
    EXPECT_EQ((*list.Item(0)->GetData())[MovieRec::MOVIE_PATH], "/v/scored.avi");
    EXPECT_EQ((*list.Item(1)->GetData())[MovieRec::MOVIE_PATH], "/v/commented.avi");
}

// A NULL comment and one made of bytes that are not valid UTF-8 both read back as empty text, and
// the rest of the row still reads.
TEST_F(MovieStatements, NullAndBrokenUtf8ReadBackAsEmptyText)
{
    Insert("/v/null.avi");
    Insert("/v/broken.avi");
    EXPECT_EQ(
        m_db->UpdateMovie("UPDATE MOVIE SET COMMENT1 = NULL WHERE MOVIE_PATH = '/v/null.avi'"), 0);
    EXPECT_EQ(m_db->UpdateMovie("UPDATE MOVIE SET COMMENT1 = CAST(x'41FF42' AS TEXT) "
                                "WHERE MOVIE_PATH = '/v/broken.avi'"),
              0);
    EXPECT_EQ(Row("/v/null.avi")[MovieRec::COMMENT1], "");
    EXPECT_EQ(Row("/v/broken.avi")[MovieRec::COMMENT1], "");
    EXPECT_EQ(Row("/v/broken.avi")[MovieRec::MOVIE_PATH], "/v/broken.avi");
}

TEST_F(MovieStatements, DeleteMovieRecOfFileOrFolder)
{
    // These rows test near-misses: a longer name, a subfolder, an upper-case folder, folders that
    // differ in one character, and a literal %.
    const wxString rows[] = {"/v/a.avi",    "/v/a.avi.mp4", "/v/sub/a.avi", "/v/b.avi",
                             "/my_v/a.avi", "/myXv/a.avi",  "/V/a.avi",     "/v/100%.avi"};
    const struct {
        const char* path;
        std::vector<const char*> gone;
    } cases[] = {
        {"/v/a.avi", {"/v/a.avi"}},
        {"/v/", {"/v/a.avi", "/v/a.avi.mp4", "/v/b.avi", "/v/100%.avi"}},
        {"/my_v/", {"/my_v/a.avi"}},
        {"/v/sub/", {"/v/sub/a.avi"}},
        {"/v/%", {}},
        {"/v/%/", {}},
        {"/v/_.avi", {}},
        {"/v", {}},
        {"/x/", {}},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh database holding all eight rows.
        OpenFreshDatabase();
        for (const wxString& path : rows)
            Insert(path);
        EXPECT_EQ(m_db->DeleteMovieRec(c.path), 0) << c.path;
        for (const wxString& path : rows) {
            const bool gone = std::find_if(c.gone.begin(), c.gone.end(), [&](const char* g) {
                                  return path == g;
                              }) != c.gone.end();
            EXPECT_EQ(m_db->ExistsMoviePath(path), !gone) << "delete " << c.path << ": " << path;
        }
    }
}

// The exact path is matched, so "/v/a.avi" gives 65 and not the 300 of "/v/a.avi.mp4". A length of
// 0 gives -1.0 when the flag is false and 0.0 when it is true. A length of -1, a missing path and
// the prefix "/v/a.av" all give -1.0.
TEST_F(MovieStatements, GetDurationTakesTheRowOfThatVeryFile)
{
    Insert("/v/a.avi.mp4", "11", "300");
    Insert("/v/a.avi", "22", "65");
    Insert("/v/still.jpg", "33", "0");
    Insert("/v/odd.avi", "44", "-1");
    EXPECT_DOUBLE_EQ(m_db->GetDuration("/v/a.avi", false), 65.0);
    EXPECT_DOUBLE_EQ(m_db->GetDuration("/v/a.avi.mp4", false), 300.0);
    EXPECT_DOUBLE_EQ(m_db->GetDuration("/v/still.jpg", false), -1.0);
    EXPECT_DOUBLE_EQ(m_db->GetDuration("/v/still.jpg", true), 0.0);
    EXPECT_DOUBLE_EQ(m_db->GetDuration("/v/odd.avi", false), -1.0);
    EXPECT_DOUBLE_EQ(m_db->GetDuration("/v/none.avi", true), -1.0);
    EXPECT_DOUBLE_EQ(m_db->GetDuration("/v/a.av", true), -1.0);
}
