// The album query: folder, keyword, length filter, sort clauses and the duplicate filter.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "DbAccessor.h"
#include "TempFolder.h"
#include "TextPrinter.h"

namespace {

using Paths = std::vector<wxString>;

// Each test copies the template database into its own temporary folder and opens an accessor on
// the copy, so no rows carry over between tests.
class AlbumQuery : public ::testing::Test {
protected:
    void SetUp() override
    {
        const wxString path = CopyTemplateDatabase(m_folder.File("Reelkeep.db"));
        ASSERT_FALSE(path.empty()) << "nodata.db missing in the program folder";
        m_db = std::make_unique<DbAccessor>(path);
    }

    // The default length "60" is not zero, so the row passes the MOVIE_LENGTH <> 0 filter that
    // hides still pictures unless showAll is set.
    void Insert(const wxString& path, const wxString& fingerprint = "aa",
                const wxString& length = "60", const wxString& size = "1000",
                const wxString& fileDate = "2024/01/01 00:00:00")
    {
        MovieRec rec = MakeMovieRec(path, fingerprint, length, size);
        rec[MovieRec::FILE_DATE] = fileDate;
        ASSERT_EQ(m_db->InsertIntoMovieRec(rec), 0) << path;
    }

    // The key is taken as an int and cast, so a test can pass a value outside the named keys.
    // Every query is expected to return 0.
    Paths Query(const wxString& folder, const wxString& keyword, int key, int withSub,
                bool showAll = false)
    {
        MovieRecList list;
        EXPECT_EQ(m_db->SelectFromMovie(list, folder, keyword,
                                        static_cast<SortMovie::SortMovieKey>(key), withSub, "",
                                        showAll),
                  0);
        return PathsOf(list);
    }

    // Paths come back in list order, so the comparisons also check the order the query produced.
    static Paths PathsOf(const MovieRecList& list)
    {
        Paths paths;
        for (auto node = list.GetFirst(); node; node = node->GetNext())
            paths.push_back((*node->GetData())[MovieRec::MOVIE_PATH]);
        return paths;
    }

    TempFolder m_folder{"album-db"};
    std::unique_ptr<DbAccessor> m_db;
};

} // namespace

TEST(AlbumQueryText, ClauseFollowsTheStatementDirectly)
{
    // With showAll and no folder or keyword, the text has no WHERE at all. The access key orders
    // by FILE_DATE, newest first.
    EXPECT_EQ(DbAccessor::AlbumQueryText("", "", SortMovie::SORT_ACCESS_D, 0, true),
              "SELECT * FROM MOVIE ORDER BY FILE_DATE DESC");
    // Without showAll, the still-picture filter is the whole WHERE clause. withSub alone adds
    // nothing while the folder is empty.
    EXPECT_EQ(DbAccessor::AlbumQueryText("", "", SortMovie::SORT_ACCESS_D, 1, false),
              "SELECT * FROM MOVIE WHERE MOVIE_LENGTH <> 0 ORDER BY FILE_DATE DESC");
    // The count key adds VIEW_COUNT > 0 even with showAll, and breaks ties by VIEW_DATE.
    EXPECT_EQ(DbAccessor::AlbumQueryText("", "", SortMovie::SORT_COUNT_D, 0, true),
              "SELECT * FROM MOVIE WHERE VIEW_COUNT > 0 ORDER BY VIEW_COUNT DESC, VIEW_DATE DESC");
    // The quote in the keyword is doubled inside the LIKE patterns. With SORT_NONE there is no
    // ORDER BY, and the spacing is compared exactly.
    EXPECT_EQ(DbAccessor::AlbumQueryText("", "it's", SortMovie::SORT_NONE, 0, false),
              "SELECT * FROM MOVIE WHERE (MOVIE_PATH LIKE '%it''s%' OR COMMENT1 LIKE '%it''s%')  "
              "AND MOVIE_LENGTH <> 0 ");
}

TEST_F(AlbumQuery, FolderFormsSelectDirectFilesOrTheWholeTree)
{
    for (const char* path :
         {"/v/a.avi", "/v/sub/b.avi", "/v/sub/deep/c.avi", "/v2/d.avi", "/V/e.avi", "/w/f.avi"})
        Insert(path);
    // A folder ending in "/" gives its direct files when sub is 0 and the whole tree otherwise.
    // "/V/e.avi" never matches "/v/". Without the final "/", "/v" also reaches "/v2/d.avi".
    const struct {
        const char* folder;
        int sub;
        Paths expected;
    } cases[] = {
        {"/v/", 0, {"/v/a.avi"}},
        {"/v/", 1, {"/v/a.avi", "/v/sub/b.avi", "/v/sub/deep/c.avi"}},
        {"/v/sub/", 0, {"/v/sub/b.avi"}},
        {"/v/sub/", 7, {"/v/sub/b.avi", "/v/sub/deep/c.avi"}}, // any non-zero means sub folders
        // Without the final separator the folder is a plain prefix.
        {"/v", 1, {"/v/a.avi", "/v/sub/b.avi", "/v/sub/deep/c.avi", "/v2/d.avi"}},
        {"/v", 0, {}},
        // A file's own path finds that file.
        {"/v/a.avi", 0, {"/v/a.avi"}},
        {"/x/", 1, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Query(c.folder, "", SortMovie::SORT_FILEPATH_A, c.sub), c.expected)
            << c.folder << " sub " << c.sub;
}

TEST_F(AlbumQuery, FolderMatchIsLiteralAndCaseSensitive)
{
    for (const char* path : {"/my_v/a.avi", "/myXv/b.avi", "/100%/c.avi", "/100x/d.avi",
                             "/Movies/e.avi", "/movies/f.avi", "/it's/g.avi", "/its/h.avi"})
        Insert(path);
    // The "_" in the folder is literal, so "/myXv/" is not matched.
    EXPECT_EQ(Query("/my_v/", "", SortMovie::SORT_FILEPATH_A, 1), Paths{"/my_v/a.avi"});
    EXPECT_EQ(Query("/100%/", "", SortMovie::SORT_FILEPATH_A, 0), Paths{"/100%/c.avi"});
    EXPECT_EQ(Query("/movies/", "", SortMovie::SORT_FILEPATH_A, 0), Paths{"/movies/f.avi"});
    EXPECT_EQ(Query("/it's/", "", SortMovie::SORT_FILEPATH_A, 1), Paths{"/it's/g.avi"});
    // A bare "%" folder is taken literally and matches no path.
    EXPECT_EQ(Query("%", "", SortMovie::SORT_FILEPATH_A, 1), Paths{});
}

TEST_F(AlbumQuery, NonAsciiFolderAndLongRowsInTheTree)
{
    const wxString folder = wxString::FromUTF8("/Vidéos/日本/");
    Insert(folder + "a.avi");
    Insert(folder + wxString::FromUTF8("ü/b.avi"));
    Insert(wxString::FromUTF8("/Vidéos/日本x/c.avi"));
    // Only a.avi sits directly in the folder. The tree form adds ü/b.avi but not the sibling
    // "日本x", because the folder ends in its separator.
    EXPECT_EQ(Query(folder, "", SortMovie::SORT_FILEPATH_A, 0), Paths{folder + "a.avi"});
    EXPECT_EQ(Query(folder, "", SortMovie::SORT_FILEPATH_A, 1).size(), 2u);
}

TEST_F(AlbumQuery, KeywordMatchesPathOrCommentWithWildcards)
{
    Insert("/v/Holiday.avi");
    Insert("/v/it's.avi");
    Insert("/v/other.avi");
    Insert("/w/holiday2.avi");
    m_db->UpdateMovieComment("/v/other.avi", "a HOLIDAY trip");
    // The keyword matches the path or the comment regardless of ASCII case. Here "holiday" finds
    // "Holiday" in a path and "HOLIDAY" in a comment.
    EXPECT_EQ(Query("", "holiday", SortMovie::SORT_FILEPATH_A, 0),
              (Paths{"/v/Holiday.avi", "/v/other.avi", "/w/holiday2.avi"}));
    EXPECT_EQ(Query("", "it's", SortMovie::SORT_FILEPATH_A, 0), Paths{"/v/it's.avi"});
    // Unlike the folder, the keyword keeps LIKE's wildcards: "%" and "_" each match all four rows.
    EXPECT_EQ(Query("", "%", SortMovie::SORT_FILEPATH_A, 0).size(), 4u);
    EXPECT_EQ(Query("", "_", SortMovie::SORT_FILEPATH_A, 0).size(), 4u);
    // The quote in this text is doubled like any other, so the whole text is matched as a plain
    // keyword and finds no row.
    EXPECT_EQ(Query("", "' OR 1=1 --", SortMovie::SORT_FILEPATH_A, 0), Paths{});
    // With a folder, in both sub-folder forms.
    Insert("/v/sub/holiday3.avi");
    // The folder narrows the keyword match: "/w/holiday2.avi" is outside, and the sub-folder row
    // appears only in the tree form.
    EXPECT_EQ(Query("/v/", "holiday", SortMovie::SORT_FILEPATH_A, 0),
              (Paths{"/v/Holiday.avi", "/v/other.avi"}));
    EXPECT_EQ(Query("/v/", "holiday", SortMovie::SORT_FILEPATH_A, 1),
              (Paths{"/v/Holiday.avi", "/v/other.avi", "/v/sub/holiday3.avi"}));
}

TEST_F(AlbumQuery, StillPicturesOnlyWithShowAll)
{
    Insert("/v/movie.avi", "aa", "60");
    // Length "0" marks a still picture. Each of the six folder, keyword and sub-folder forms must
    // hide it unless showAll is set.
    Insert("/v/still.jpg", "bb", "0");
    const struct {
        const char* folder;
        const char* keyword;
        int sub;
    } forms[] = {{"", "", 0},    {"", "v", 0},    {"/v/", "", 1},
                 {"/v/", "", 0}, {"/v/", "v", 1}, {"/v/", "v", 0}};
    for (const auto& f : forms) {
        EXPECT_EQ(Query(f.folder, f.keyword, SortMovie::SORT_FILEPATH_A, f.sub, false),
                  Paths{"/v/movie.avi"})
            << f.folder << "|" << f.keyword << "|" << f.sub;
        EXPECT_EQ(Query(f.folder, f.keyword, SortMovie::SORT_FILEPATH_A, f.sub, true),
                  (Paths{"/v/movie.avi", "/v/still.jpg"}));
    }
}

TEST_F(AlbumQuery, SortKeysOrderNumbersAsNumbers)
{
    Insert("/v/c.avi", "cc", "100", "9", "2024/01/02 00:00:00");
    Insert("/v/a.avi", "aa", "9", "10", "2024/01/03 00:00:00");
    Insert("/v/b.avi", "bb", "65", "100", "2024/01/01 00:00:00");
    m_db->ScoreUpMovie("/v/b.avi");
    // FILE_DATE newest first gives a (01/03), then c (01/02), then b (01/01).
    EXPECT_EQ(Query("/v/", "", SortMovie::SORT_ACCESS_D, 0),
              (Paths{"/v/a.avi", "/v/c.avi", "/v/b.avi"}));
    EXPECT_EQ(Query("/v/", "", SortMovie::SORT_SCORE_D, 0),
              (Paths{"/v/b.avi", "/v/a.avi", "/v/c.avi"}));
    // Sizes 9, 10 and 100 sort as numbers. Compared as text, the order would be 10, 100, 9.
    EXPECT_EQ(Query("/v/", "", SortMovie::SORT_SIZE_A, 0),
              (Paths{"/v/c.avi", "/v/a.avi", "/v/b.avi"}));
    // Lengths 100, 65 and 9, largest first. Compared as text, descending order would put "9"
    // first.
    EXPECT_EQ(Query("/v/", "", SortMovie::SORT_DURATION_D, 0),
              (Paths{"/v/c.avi", "/v/b.avi", "/v/a.avi"}));
    // Quoted numbers written by the update are numbers too.
    MovieRec rec = MakeMovieRec("/v/a.avi", "aa", "1000", "10");
    ASSERT_EQ(m_db->UpdateMovieRec(rec), 0);
    // The update raised a's length to 1000, which now sorts above c's 100.
    EXPECT_EQ(Query("/v/", "", SortMovie::SORT_DURATION_D, 0),
              (Paths{"/v/a.avi", "/v/c.avi", "/v/b.avi"}));
    // No order: table order.
    EXPECT_EQ(Query("/v/", "", SortMovie::SORT_NONE, 0),
              (Paths{"/v/c.avi", "/v/a.avi", "/v/b.avi"}));
    // Key 23 matches no named key and gives the same table order as SORT_NONE.
    EXPECT_EQ(Query("/v/", "", 23, 0), (Paths{"/v/c.avi", "/v/a.avi", "/v/b.avi"}));
}

TEST_F(AlbumQuery, ViewKeysKeepViewedRowsInEveryForm)
{
    Insert("/v/once.avi");
    Insert("/v/never.avi");
    Insert("/v/twice.avi");
    Insert("/v/still.jpg", "bb", "0");
    m_db->ViewCountUp("/v/once.avi");
    m_db->UpdateViewDate("/v/once.avi", "2024/02/01 00:00:00");
    m_db->ViewCountUp("/v/twice.avi");
    m_db->ViewCountUp("/v/twice.avi");
    m_db->UpdateViewDate("/v/twice.avi", "2024/01/01 00:00:00");
    m_db->ViewCountUp("/v/still.jpg");
    m_db->UpdateViewDate("/v/still.jpg", "2024/03/01 00:00:00");

    // The count keys drop rows never viewed. The still is dropped here too, since showAll is off.
    EXPECT_EQ(Query("", "", SortMovie::SORT_COUNT_D, 0, false),
              (Paths{"/v/twice.avi", "/v/once.avi"}));
    // twice has 2 views and comes first. still and once have 1 view each, and the tie is broken by
    // the newer VIEW_DATE: still (03/01) before once (02/01).
    EXPECT_EQ(Query("", "", SortMovie::SORT_COUNT_D, 0, true),
              (Paths{"/v/twice.avi", "/v/still.jpg", "/v/once.avi"}));
    // Ascending count: once (1) before twice (2).
    EXPECT_EQ(Query("/v/", "", SortMovie::SORT_COUNT_A, 0), (Paths{"/v/once.avi", "/v/twice.avi"}));
    // The view-date keys also keep only viewed rows. once (02/01) comes before twice (01/01) when
    // newest is first.
    EXPECT_EQ(Query("", "avi", SortMovie::SORT_VIEW_D, 0), (Paths{"/v/once.avi", "/v/twice.avi"}));
    // Oldest view first: twice (01/01), once (02/01), then the still (03/01).
    EXPECT_EQ(Query("", "", SortMovie::SORT_VIEW_A, 0, true),
              (Paths{"/v/twice.avi", "/v/once.avi", "/v/still.jpg"}));
    // After the reset no row has a view date or a count.
    EXPECT_EQ(m_db->ResetViewCounter(), 0);
    // After the reset, both view-based keys return nothing, even with showAll.
    EXPECT_EQ(Query("", "", SortMovie::SORT_VIEW_D, 0, true), Paths{});
    EXPECT_EQ(Query("", "", SortMovie::SORT_COUNT_D, 0, true), Paths{});
}

TEST_F(AlbumQuery, FindDupKeepsFilesOfEqualContentAndSize)
{
    Insert("/v/one.avi", "aa", "60", "100");
    // With one row in the table, the duplicate key still returns that row.
    EXPECT_EQ(Query("", "", SortMovie::SORT_FIND_DUP, 0),
              Paths{"/v/one.avi"}); // a single record stays

    Insert("/v/a1.avi", "aa", "60", "100");
    Insert("/v/a2.avi", "aa", "60", "200");
    Insert("/v/b.avi", "bb", "60", "100");
    Insert("/v/c1.avi", "cc", "60", "100");
    Insert("/v/c2.avi", "cc", "60", "300");
    // Only the "aa" group comes back. It holds two rows of equal fingerprint and size (one, a1),
    // and a2 of another size comes along. "bb" has a single row, and cc's two rows differ in size.
    const Paths found = Query("", "", SortMovie::SORT_FIND_DUP, 0);
    ASSERT_EQ(found.size(), 3u);
    for (const wxString& path : found)
        EXPECT_TRUE(path == "/v/one.avi" || path == "/v/a1.avi" || path == "/v/a2.avi") << path;
}

TEST_F(AlbumQuery, AppendsToRecordsAlreadyInTheList)
{
    Insert("/v/a.avi", "aa", "60", "100");
    MovieRecList list;
    EXPECT_EQ(m_db->SelectFromMovie(list, "/v/", "", SortMovie::SORT_NONE, 0), 0);
    // Each select appends to the list instead of replacing it, so the same row now appears twice.
    EXPECT_EQ(m_db->SelectFromMovie(list, "/v/", "", SortMovie::SORT_NONE, 0), 0);
    EXPECT_EQ(PathsOf(list), (Paths{"/v/a.avi", "/v/a.avi"}));
    // Records held before a key-10 query take part in the duplicate filter.
    EXPECT_EQ(m_db->SelectFromMovie(list, "/none/", "", SortMovie::SORT_FIND_DUP, 0), 0);
    EXPECT_EQ(list.GetCount(), 2u);
}

TEST(HideDupFromMovie, ComparesAdjacentRecordsByNameAndSize)
{
    // The expected counts show the rule. A lone record stays, and a name is kept whole when two
    // adjacent records of it share a size. Otherwise a name's records are removed, even when an
    // equal pair is separated by another name.
    const struct {
        std::vector<std::pair<const char*, const char*>> rows; // name, size
        size_t kept;
    } cases[] = {
        {{}, 0},
        {{{"A", "100"}}, 1},
        {{{"A", "100"}, {"A", "100"}, {"A", "200"}, {"B", "100"}}, 3},
        {{{"A", "100"}, {"B", "100"}, {"A", "100"}}, 0}, // not adjacent
        {{{"A", "100"}, {"A", "200"}}, 0},
    };
    for (const auto& c : cases) {
        MovieRecList list;
        for (const auto& row : c.rows) {
            MovieRec* rec = new MovieRec;
            (*rec)[MovieRec::MOVIE_NAME] = row.first;
            (*rec)[MovieRec::MOVIE_SIZE] = row.second;
            list.Append(rec);
        }
        DbAccessor::HideDupFromMovie(list);
        EXPECT_EQ(list.GetCount(), c.kept) << c.rows.size() << " rows";
    }
}

TEST(SelectFromMovie, FailedQueryStillFiltersAndReturnsItsCode)
{
    TempFolder folder("no-tables");
    // An SQLite file without the catalogue's tables.
    const wxString path = CopyTemplateDatabase(folder.File("t.db"));
    DbAccessor setup(path);
    // UpdateMovie runs any statement and returns 0 when it succeeds. Dropping MOVIE makes every
    // later select fail.
    ASSERT_EQ(setup.UpdateMovie("DROP TABLE MOVIE"), 0);
    MovieRecList list;
    list.Append(new MovieRec);
    // The failed query returns 1, and the duplicate filter still runs over the held list. The
    // single blank record survives, since a lone record is kept.
    EXPECT_EQ(setup.SelectFromMovie(list, "/v/", "", SortMovie::SORT_FIND_DUP, 0), 1);
    EXPECT_EQ(list.GetCount(), 1u);
}

TEST_F(AlbumQuery, CompactRecordsHoldTheRowsAndTextsOfTheRecordList)
{
    Insert("/v/a.avi", "aa", "60", "100", "2024/01/03 00:00:00");
    Insert("/v/a copy.avi", "aa", "60", "100", "2024/01/02 00:00:00");
    Insert("/v/sub/Ünïcode 'quoted' & <b>.mkv", "bb", "7200", "4700000000");
    Insert("/v/sub/still.jpg", "cc", "0", "5000");
    // A length and size of "-1" check that negative values come through the compact records
    // unchanged.
    Insert("/w/other.mp4", "dd", "-1", "-1");
    m_db->ScoreUpMovie("/v/a.avi");
    m_db->UpdateMovieComment("/v/sub/Ünïcode 'quoted' & <b>.mkv", "seen 'it' <twice>");
    m_db->ViewCountUp("/w/other.mp4");
    m_db->UpdateViewDate("/w/other.mp4", "2024/02/01 00:00:00");

    const struct {
        const char* folder;
        const char* keyword;
        int withSub;
    } forms[] = {{"", "", 0}, {"/v/", "", 0}, {"/v/", "", 1}, {"", "avi", 0}, {"/v/", "seen", 1}};
    const std::pair<AlbumRecords::Field, int> fields[] = {
        {AlbumRecords::MOVIE_NAME, MovieRec::MOVIE_NAME},
        {AlbumRecords::MOVIE_PATH, MovieRec::MOVIE_PATH},
        {AlbumRecords::MOVIE_LENGTH, MovieRec::MOVIE_LENGTH},
        {AlbumRecords::MOVIE_SIZE, MovieRec::MOVIE_SIZE},
        {AlbumRecords::LAST_DATE, MovieRec::LAST_DATE},
        {AlbumRecords::SCORE, MovieRec::SCORE},
        {AlbumRecords::COMMENT1, MovieRec::COMMENT1}};
    for (const auto& form : forms) {
        // The key loop runs up to and including SORT_KEY_COUNT, and each key is tried with and
        // without still pictures.
        for (int key = 0; key <= SortMovie::SORT_KEY_COUNT; ++key) {
            for (bool showAll : {false, true}) {
                const auto sortKey = static_cast<SortMovie::SortMovieKey>(key);
                MovieRecList list;
                AlbumRecords records;
                // Only the record list's contents are used here. Its return code is not checked,
                // so both kinds of select are compared row by row and field by field.
                m_db->SelectFromMovie(list, form.folder, form.keyword, sortKey, form.withSub, "",
                                      showAll);
                EXPECT_EQ(m_db->SelectAlbumRecords(records, form.folder, form.keyword, sortKey,
                                                   form.withSub, showAll),
                          0);
                const wxString where =
                    wxString::Format("folder \"%s\" keyword \"%s\" key %d%s", form.folder,
                                     form.keyword, key, showAll ? " with stills" : "");
                // A size mismatch stops the test, because the row loop below would otherwise read
                // records past their end.
                ASSERT_EQ(records.size(), list.GetCount()) << where;
                size_t row = 0;
                for (auto node = list.GetFirst(); node; node = node->GetNext(), ++row) {
                    for (const auto& field : fields)
                        EXPECT_EQ(records.Text(row, field.first), (*node->GetData())[field.second])
                            << where << ", row " << row << ", field " << field.first;
                }
            }
        }
    }
    AlbumRecords records;
    m_db->SelectAlbumRecords(records, "/v/", "", SortMovie::SORT_NONE, 1, true);
    // With SORT_NONE, rows keep insertion order, so "a copy" is row 1. FindPath returns the row
    // index.
    EXPECT_EQ(records.FindPath("/v/a copy.avi"), 1);
    const int still = records.FindPath("/v/sub/still.jpg");
    EXPECT_EQ(records.Text(still, AlbumRecords::MOVIE_PATH), "/v/sub/still.jpg");
    // A folder is not a row's path, so it gives -1.
    EXPECT_EQ(records.FindPath("/v/sub/"), -1);
    // Reading at row == size returns an empty text instead of failing.
    EXPECT_EQ(records.Text(records.size(), AlbumRecords::MOVIE_PATH), "") << "past the end";
}

TEST(SelectAlbumRecords, AFailedQueryLeavesNoRecordsAndReturnsItsCode)
{
    TempFolder folder("no-tables");
    const wxString path = CopyTemplateDatabase(folder.File("t.db"));
    DbAccessor db(path);
    AlbumRecords records;
    // On the intact copy, the query succeeds and returns 0.
    ASSERT_EQ(db.SelectAlbumRecords(records, "/v/", "", SortMovie::SORT_NONE, 0, true), 0);
    ASSERT_EQ(db.UpdateMovie("DROP TABLE MOVIE"), 0);
    // After the drop, the query returns 1 and leaves the records empty. SelectFromMovie, by
    // contrast, keeps records already held.
    EXPECT_EQ(db.SelectAlbumRecords(records, "/v/", "", SortMovie::SORT_FIND_DUP, 0, true), 1);
    EXPECT_TRUE(records.empty());
}
