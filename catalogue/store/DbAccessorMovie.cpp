// The statements on the MOVIE table, the album query and its duplicate filter.
#include "DbAccessor.h"

#include <set>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "DbAccessorRows.h"

namespace {

// ExistsMoviePathAndValid compares a row's fingerprint with this text and treats a match as not
// valid.
const char kPlaceholderFingerprint[] = "0000000000000000";

// Paths are matched literally and case-sensitively, so "%" and "_" in a folder stay
// plain characters. The prefix test is a range on MOVIE_PATH (byte order): every text
// that begins with P lies in [P, P || x'FF'), because no UTF-8 text holds the byte FF.
wxString PathPrefixCondition(const wxString& escapedPrefix)
{
    // Prefix '/v/' gives MOVIE_PATH >= '/v/' AND MOVIE_PATH < '/v/' followed by byte FF:
    // '/v/a.mp4' lies inside, '/w/a.mp4' beyond. The bounds are plain text, so a folder holding
    // "%" or "_" matches only itself, unlike with LIKE.
    return wxString::Format("(MOVIE_PATH >= '%s' AND MOVIE_PATH < '%s' || x'FF')", escapedPrefix,
                            escapedPrefix);
}

// The rest of the path after the prefix holds no further separator.
wxString DirectChildCondition(const wxString& escapedPrefix)
{
    // For prefix '/v/', '/v/a.mp4' leaves 'a.mp4', which has no slash, and passes, while
    // '/v/s/b.mp4' leaves 's/b.mp4' and is dropped. It tests only the rest of the path, so it
    // needs the prefix test beside it.
    return wxString::Format("instr(substr(MOVIE_PATH, length('%s') + 1), '/') = 0", escapedPrefix);
}

wxString KeywordCondition(const wxString& escapedKeyword)
{
    // Each %% becomes a single %, giving LIKE '%keyword%' on both columns; here the keyword's own
    // "%" and "_" stay wildcards, and SQLite's LIKE ignores ASCII case.
    return wxString::Format("(MOVIE_PATH LIKE '%%%s%%' OR COMMENT1 LIKE '%%%s%%')", escapedKeyword,
                            escapedKeyword);
}

} // namespace

int DbAccessor::SelectFromMovieWithPath(MovieRecList& list, const wxString& path,
                                        const wxString& /*db*/)
{
    // Cleared first, so afterwards the list holds only rows of this path.
    list.Clear();
    const wxString sql =
        wxString::Format("SELECT * FROM MOVIE WHERE MOVIE_PATH = '%s' ", EscapeSingleQuort(path));
    return Run(sql, dbrows::ReadMovieRow, &list);
}

bool DbAccessor::ExistsMoviePath(const wxString& path, const wxString& db)
{
    MovieRecList list;
    // The result code is dropped: a select that fails before any row leaves the list empty and
    // reads as not catalogued.
    SelectFromMovieWithPath(list, path, db);
    return !list.IsEmpty();
}

bool DbAccessor::ExistsMoviePathAndValid(const wxString& path, const wxString& db)
{
    MovieRecList list;
    SelectFromMovieWithPath(list, path, db);
    // No row, or two rows of one path, both count as not valid.
    if (list.GetCount() != 1)
        return false;
    return (*list.GetFirst()->GetData())[MovieRec::MOVIE_NAME] != kPlaceholderFingerprint;
}

int DbAccessor::CountMovieName(const wxString& fingerprint, const wxString& /*db*/)
{
    MovieRecList list;
    const wxString sql = wxString::Format("SELECT * FROM MOVIE WHERE MOVIE_NAME = '%s'",
                                          EscapeSingleQuort(fingerprint));
    // A failing statement gives 0, the same as a fingerprint without rows.
    if (Run(sql, dbrows::ReadMovieRow, &list) != SQLITE_OK)
        return 0;
    return static_cast<int>(list.GetCount());
}

int DbAccessor::InsertIntoMovieRec(const MovieRec& rec, const wxString& /*db*/)
{
    // Length and size stand unquoted: anything but a decimal integer fails the insert.
    const wxString length = SqlIntegerText(rec[MovieRec::MOVIE_LENGTH]);
    const wxString size = SqlIntegerText(rec[MovieRec::MOVIE_SIZE]);
    // When either value is not a decimal integer the method returns before any statement runs, so
    // nothing is written and the failed-write count stays as it was.
    if (length.empty() || size.empty())
        return SQLITE_ERROR;
    // The new id is one more than the largest id, computed inside the statement: with ids 1 to 7
    // the row gets 8. Score and view count start at 0 and the other columns not taken from the
    // record start empty.
    const wxString sql = wxString::Format(
        "INSERT INTO MOVIE VALUES((select max(movie_id) from movie) + 1, '%s', '%s', %s, %s, "
        "'%s', '%s', '%s', 0, 0, '', '%s', '%s', '%s', '', '', '', '', '', '', '','');",
        EscapeSingleQuort(rec[MovieRec::MOVIE_NAME]), EscapeSingleQuort(rec[MovieRec::MOVIE_PATH]),
        length, size, EscapeSingleQuort(rec[MovieRec::LAST_DATE]),
        EscapeSingleQuort(rec[MovieRec::FILE_DATE]), EscapeSingleQuort(rec[MovieRec::REGIST_DATE]),
        EscapeSingleQuort(rec[MovieRec::CONTAINER]), EscapeSingleQuort(rec[MovieRec::VIDEO]),
        EscapeSingleQuort(rec[MovieRec::AUDIO]));
    // A path that is catalogued already ends in SQLITE_CONSTRAINT, which Write does not count as a
    // failed write.
    return Write(sql);
}

int DbAccessor::UpdateMovieRec(const MovieRec& rec, const wxString& db)
{
    // Here length and size are quoted text, unlike in the insert; score, view count, comment and
    // view date are not in the SET and keep their values.
    const wxString sql = wxString::Format(
        "UPDATE MOVIE SET MOVIE_NAME='%s', MOVIE_LENGTH='%s', MOVIE_SIZE='%s', LAST_DATE='%s', "
        "FILE_DATE='%s', REGIST_DATE='%s', CONTAINER='%s', VIDEO='%s', AUDIO='%s' "
        "WHERE MOVIE_PATH='%s';",
        EscapeSingleQuort(rec[MovieRec::MOVIE_NAME]),
        EscapeSingleQuort(rec[MovieRec::MOVIE_LENGTH]),
        EscapeSingleQuort(rec[MovieRec::MOVIE_SIZE]), EscapeSingleQuort(rec[MovieRec::LAST_DATE]),
        EscapeSingleQuort(rec[MovieRec::FILE_DATE]), EscapeSingleQuort(rec[MovieRec::REGIST_DATE]),
        EscapeSingleQuort(rec[MovieRec::CONTAINER]), EscapeSingleQuort(rec[MovieRec::VIDEO]),
        EscapeSingleQuort(rec[MovieRec::AUDIO]), EscapeSingleQuort(rec[MovieRec::MOVIE_PATH]));
    // Runs through UpdateMovie, which counts among the writes.
    return UpdateMovie(sql, db);
}

int DbAccessor::DeleteMovieRec(const wxString& path, const wxString& /*db*/)
{
    const wxString escaped = EscapeSingleQuort(path);
    wxString sql;
    // A trailing slash selects a folder: '/v/' deletes the row of '/v/a.mp4' but keeps
    // '/v/s/b.mp4'; '/v' without it deletes only a row whose path is exactly '/v'.
    if (path.EndsWith("/")) {
        sql = wxString::Format("DELETE FROM MOVIE WHERE %s AND %s", PathPrefixCondition(escaped),
                               DirectChildCondition(escaped));
    } else {
        sql = wxString::Format("DELETE FROM MOVIE WHERE MOVIE_PATH = '%s'", escaped);
    }
    return Write(sql);
}

int DbAccessor::ScoreUpMovie(const wxString& path, const wxString& db)
{
    // The bound keeps the score at most 5: for a row at 5 the statement matches nothing, changes
    // nothing and still returns SQLITE_OK.
    return UpdateMovie(wxString::Format("UPDATE MOVIE SET SCORE = SCORE + 1 WHERE "
                                        "(MOVIE_PATH = '%s') AND (SCORE < %d)",
                                        EscapeSingleQuort(path), 5),
                       db);
}

int DbAccessor::ScoreDownMovie(const wxString& path, const wxString& db)
{
    // The bound keeps the score from going below 0; a row at 0 is left as it is.
    return UpdateMovie(wxString::Format("UPDATE MOVIE SET SCORE = SCORE - 1 WHERE "
                                        "(MOVIE_PATH = '%s') AND (SCORE > %d)",
                                        EscapeSingleQuort(path), 0),
                       db);
}

int DbAccessor::ViewCountUp(const wxString& path, const wxString& db)
{
    // The count stops at 9999; a row already there is not changed and the statement still
    // succeeds.
    return UpdateMovie(wxString::Format("UPDATE MOVIE SET VIEW_COUNT = VIEW_COUNT + 1 WHERE "
                                        "(MOVIE_PATH = '%s') AND (VIEW_COUNT < %d)",
                                        EscapeSingleQuort(path), 9999),
                       db);
}

int DbAccessor::UpdateViewDate(const wxString& path, const wxString& date, const wxString& db)
{
    return UpdateMovie(wxString::Format("UPDATE MOVIE SET VIEW_DATE = '%s' WHERE MOVIE_PATH = '%s'",
                                        EscapeSingleQuort(date), EscapeSingleQuort(path)),
                       db);
}

int DbAccessor::UpdateMovieComment(const wxString& path, const wxString& comment,
                                   const wxString& db)
{
    return UpdateMovie(wxString::Format("UPDATE MOVIE SET COMMENT1 = '%s' WHERE MOVIE_PATH = '%s'",
                                        EscapeSingleQuort(comment), EscapeSingleQuort(path)),
                       db);
}

int DbAccessor::SelectFromMovieWithScore(MovieRecList& list, const wxString& /*db*/)
{
    list.Clear();
    return Run("SELECT * FROM MOVIE WHERE SCORE > 0 OR COMMENT1 <> ''", dbrows::ReadMovieRow,
               &list);
}

wxString DbAccessor::AlbumQueryText(const wxString& folder, const wxString& keyword,
                                    SortMovie::SortMovieKey key, int withSubfolders, bool showAll)
{
    // The spaces around the filter let it follow any condition and precede the sort clause.
    const wxString lengthFilter = showAll ? "" : " AND MOVIE_LENGTH <> 0 ";
    const wxString f = EscapeSingleQuort(folder);
    const wxString k = EscapeSingleQuort(keyword);
    const bool subfolders = withSubfolders != 0;

    wxString sql;
    // Tells whether the statement has a WHERE clause yet; only the first form can lack one, and
    // only with showAll.
    bool hasWhere = true;
    // Five forms: no filter, keyword only, folder only (direct children unless subfolders), folder
    // and keyword with subfolders, folder and keyword without them.
    if (folder.empty() && keyword.empty()) {
        sql = showAll ? "SELECT * FROM MOVIE" : "SELECT * FROM MOVIE WHERE MOVIE_LENGTH <> 0";
        hasWhere = !showAll;
    } else if (folder.empty()) {
        sql = "SELECT * FROM MOVIE WHERE " + KeywordCondition(k) + " " + lengthFilter;
    } else if (keyword.empty()) {
        sql = "SELECT * FROM MOVIE WHERE " + PathPrefixCondition(f);
        if (!subfolders)
            sql += " AND " + DirectChildCondition(f);
        sql += " " + lengthFilter;
    } else if (subfolders) {
        sql = "SELECT * FROM MOVIE WHERE " + PathPrefixCondition(f) + " AND " +
            KeywordCondition(k) + " " + lengthFilter;
    } else {
        // For folder '/v/', keyword 'x' and no subfolders: WHERE (prefix range AND no further
        // slash) AND the LIKE pair AND MOVIE_LENGTH <> 0.
        sql = "SELECT * FROM MOVIE WHERE (" + PathPrefixCondition(f) + " AND " +
            DirectChildCondition(f) + ") AND " + KeywordCondition(k) + " " + lengthFilter;
    }

    wxString clause = SortMovie::GetSortMovieString(key);
    // The folder forms read through the MOVIE_PATH index, which delivers rows in path
    // order; without a sort key the album lists rows in table order, as a scan does.
    if (clause.empty() && !folder.empty())
        clause = " ORDER BY rowid";
    // Keys 11 to 14 add a condition with " AND"; without a WHERE clause it starts one.
    if (!hasWhere && SortMovie::AddsCondition(key) && clause.StartsWith(" AND"))
        clause = " WHERE" + clause.Mid(4);
    return sql + clause;
}

int DbAccessor::SelectFromMovie(MovieRecList& list, const wxString& folder, const wxString& keyword,
                                SortMovie::SortMovieKey key, int withSubfolders,
                                const wxString& /*db*/, bool showAll)
{
    // Rows are appended to what the list already holds, and with SORT_FIND_DUP the filter then
    // runs over the whole list, earlier records included.
    const int rc = Run(AlbumQueryText(folder, keyword, key, withSubfolders, showAll),
                       dbrows::ReadMovieRow, &list);
    if (key == SortMovie::SORT_FIND_DUP)
        HideDupFromMovie(list);
    return rc;
}

void DbAccessor::HideDupFromMovie(MovieRecList& list)
{
    // A single record has no neighbour to pair with and is kept as it is.
    if (list.GetCount() < 2)
        return;
    std::set<wxString> duplicateNames;
    wxString previousName;
    wxString previousSize;
    for (MovieRecList::compatibility_iterator node = list.GetFirst(); node;
         node = node->GetNext()) {
        const MovieRec& rec = *node->GetData();
        // Only neighbours are compared, so a pair needs the sort to bring equal fingerprints
        // together: names A, B, A of equal size give no pair.
        if (rec[MovieRec::MOVIE_NAME] == previousName && rec[MovieRec::MOVIE_SIZE] == previousSize)
            duplicateNames.insert(rec[MovieRec::MOVIE_NAME]);
        previousName = rec[MovieRec::MOVIE_NAME];
        previousSize = rec[MovieRec::MOVIE_SIZE];
    }
    // A fingerprint marked once keeps every record of it: A(10), A(10), A(20) keeps all three, the
    // one of another size too.
    MovieRecList::compatibility_iterator node = list.GetFirst();
    while (node) {
        // The next node is taken before DeleteNode frees the current one.
        MovieRecList::compatibility_iterator next = node->GetNext();
        if (duplicateNames.count((*node->GetData())[MovieRec::MOVIE_NAME]) == 0)
            list.DeleteNode(node); // the list owns its records: this releases the record
        node = next;
    }
}

double DbAccessor::GetDuration(const wxString& path, bool showAll, const wxString& db)
{
    MovieRecList list;
    // The path serves as the folder prefix, with no keyword, no sort key and no subfolders;
    // without showAll a row whose MOVIE_LENGTH is 0 is not found and the result is -1.
    SelectFromMovie(list, path, wxEmptyString, SortMovie::SORT_NONE, 0, db, showAll);
    // Only the row of this very file: the prefix query also finds "a.avi.mp4" for "a.avi".
    const MovieRec* rec = RecordOfPath(list, path);
    if (!rec)
        return -1;
    double length = 0;
    // ToCDouble reads the text with "." as the decimal point whatever the locale; a length that is
    // not a number reads as 0, so only -1 means not found.
    if (!(*rec)[MovieRec::MOVIE_LENGTH].ToCDouble(&length))
        length = 0;
    return length;
}

namespace {

// A prepared statement, finalized on every way out.
class Statement {
public:
    // Without a connection the result is SQLITE_CANTOPEN; in every failure Get() stays null and
    // Result gives the code.
    Statement(sqlite3* db, const wxString& sql)
    {
        const wxScopedCharBuffer text = sql.utf8_str();
        if (db == nullptr)
            m_rc = SQLITE_CANTOPEN;
        else if (text.length() == 0 && !sql.empty())
            m_rc = SQLITE_ERROR; // a text that cannot be converted
        else
            m_rc = sqlite3_prepare_v2(db, text.data(), static_cast<int>(text.length()), &m_stmt,
                                      nullptr);
    }
    // Runs on every way out of the owner's scope, so an early return leaves no statement open.
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_OK when prepared, else the code of the failure.
    int Result() const { return m_rc; }
    sqlite3_stmt* Get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc = SQLITE_OK;
};

// The MOVIE columns of SELECT * that the album records keep, in their field order.
const int kAlbumColumns[AlbumRecords::FIELD_COUNT] = {
    MovieRec::MOVIE_NAME, MovieRec::MOVIE_PATH, MovieRec::MOVIE_LENGTH, MovieRec::MOVIE_SIZE,
    MovieRec::LAST_DATE,  MovieRec::SCORE,      MovieRec::COMMENT1};

// HideDupFromMovie on compact records.
void HideDupFromRecords(AlbumRecords& records)
{
    // The same two passes as HideDupFromMovie, compared as UTF-8 bytes.
    if (records.size() < 2)
        return;
    std::set<std::string> duplicateNames;
    std::string previousName, previousSize;
    for (size_t row = 0; row < records.size(); ++row) {
        std::string name = records.Utf8(row, AlbumRecords::MOVIE_NAME);
        std::string size = records.Utf8(row, AlbumRecords::MOVIE_SIZE);
        // row > 0 keeps the first row from being compared with the empty starting values.
        if (row > 0 && name == previousName && size == previousSize)
            duplicateNames.insert(name);
        // Name and size are fetched anew each pass, so swapping hands them to the previous values
        // without a copy.
        previousName.swap(name);
        previousSize.swap(size);
    }
    // KeepRows keeps the rows whose flag is true, that is those whose fingerprint was marked.
    std::vector<bool> keep(records.size());
    for (size_t row = 0; row < records.size(); ++row)
        keep[row] = duplicateNames.count(records.Utf8(row, AlbumRecords::MOVIE_NAME)) > 0;
    records.KeepRows(keep);
}

} // namespace

int DbAccessor::SelectAlbumRecords(AlbumRecords& records, const wxString& folder,
                                   const wxString& keyword, SortMovie::SortMovieKey key,
                                   int withSubfolders, bool showAll)
{
    // Cleared first, unlike SelectFromMovie, which appends.
    records.Clear();
    Statement statement(m_db, AlbumQueryText(folder, keyword, key, withSubfolders, showAll));
    if (statement.Result() != SQLITE_OK)
        return statement.Result();
    sqlite3_stmt* stmt = statement.Get();
    // sqlite3_prepare_v2 succeeds with no statement for a text holding only whitespace or
    // comments.
    if (stmt == nullptr)
        return SQLITE_OK; // an empty statement has no rows
    // Positions follow SELECT *; a field whose column lies beyond the result's count is stored as
    // null with length 0.
    const int columns = sqlite3_column_count(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* values[AlbumRecords::FIELD_COUNT];
        size_t lengths[AlbumRecords::FIELD_COUNT];
        for (int field = 0; field < AlbumRecords::FIELD_COUNT; ++field) {
            const int column = kAlbumColumns[field];
            // sqlite3_column_text gives null for an SQL NULL, and its pointer lasts only until the
            // next step, so records.Add has to copy the bytes.
            values[field] = column < columns
                ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, column))
                : nullptr;
            // Taken after sqlite3_column_text, so it is the byte length of the UTF-8 text just
            // fetched, without the terminator.
            lengths[field] = values[field] ? sqlite3_column_bytes(stmt, column) : 0;
        }
        records.Add(values, lengths);
    }
    if (key == SortMovie::SORT_FIND_DUP)
        HideDupFromRecords(records);
    // SQLITE_DONE means every row was read; any other code ended the loop early and is returned,
    // with the rows read so far kept and filtered.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int DbAccessor::UpdateMovieScores(const std::vector<MovieScore>& scores)
{
    // Nothing else runs when BEGIN fails, so the file is not touched.
    int rc = Run("BEGIN");
    if (rc != SQLITE_OK)
        return rc;
    {
        // Rows that already hold these values are left alone: the table ends the same, and
        // a start whose catalogue is in step with SCORE (the usual case) writes nothing.
        Statement statement(m_db,
                            "UPDATE MOVIE SET score = ?1, view_count = ?2, comment1 = ?3 "
                            "WHERE movie_name = ?4 AND (score IS NOT ?1 OR "
                            "view_count IS NOT ?2 OR comment1 IS NOT ?3)");
        // A failed preparation skips the loop and leads to the rollback below.
        rc = statement.Result();
        sqlite3_stmt* stmt = statement.Get();
        // As the restore always did, a row that fails leaves the others to run.
        for (size_t i = 0; rc == SQLITE_OK && i < scores.size(); ++i) {
            const MovieScore& entry = scores[i];
            const wxScopedCharBuffer comment = entry.comment.utf8_str();
            const wxScopedCharBuffer fingerprint = entry.fingerprint.utf8_str();
            // ?1 and ?2 each occur twice in the text; binding a number once fills both places.
            sqlite3_bind_int64(stmt, 1, entry.score);
            sqlite3_bind_int64(stmt, 2, entry.view);
            // SQLITE_TRANSIENT makes SQLite copy the text, since the buffers are freed at the end
            // of this pass.
            sqlite3_bind_text(stmt, 3, comment.data(), static_cast<int>(comment.length()),
                              SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 4, fingerprint.data(), static_cast<int>(fingerprint.length()),
                              SQLITE_TRANSIENT);
            sqlite3_step(stmt);
            // Reset makes the statement runnable again; all four parameters are bound anew on each
            // pass.
            sqlite3_reset(stmt);
        }
    }
    // The statement was finalized when the block above closed, before COMMIT or ROLLBACK runs.
    if (rc != SQLITE_OK) {
        Run("ROLLBACK");
        return rc;
    }
    rc = Run("COMMIT");
    // A failed commit leaves the transaction open, so it is rolled back and none of the scores are
    // kept.
    if (rc != SQLITE_OK)
        Run("ROLLBACK");
    return rc;
}
