// The statements of the new-file check: the paths it looks for, and its writes in one
// transaction.
#include "DbAccessor.h"

#include "DbAccessorRows.h"

#include <sqlite3.h>

#include <memory>
#include <string_view>
#include <unordered_set>

namespace {

int ReadPathRow(void* target, int columns, char** values, char** /*names*/)
{
    auto* paths = static_cast<std::vector<std::string>*>(target);
    paths->emplace_back(columns > 0 && values[0] ? values[0] : "");
    return 0;
}

// Compares the scratch rows, in table order, with the texts they should be; stops at the
// first difference. A NULL row never equals a text.
struct ScratchComparison {
    const std::vector<std::string>* wanted;
    size_t next = 0;
    bool same = true;
};

int CompareScratchRow(void* target, int columns, char** values, char** /*names*/)
{
    auto* comparison = static_cast<ScratchComparison*>(target);
    const std::vector<std::string>& wanted = *comparison->wanted;
    const size_t i = comparison->next++;
    if (columns < 1 || values[0] == nullptr || i >= wanted.size() || wanted[i] != values[0]) {
        comparison->same = false;
        return 1; // ends the statement
    }
    return 0;
}

// What an INSERT OR IGNORE of each path in turn keeps: the first of each text. Null
// when that is all of them, as it nearly always is.
std::unique_ptr<std::vector<std::string>>
FirstOfEachIfRepeated(const std::vector<std::string>& paths)
{
    std::unordered_set<std::string_view> seen;
    seen.reserve(paths.size());
    size_t i = 0;
    while (i < paths.size() && seen.insert(paths[i]).second)
        ++i;
    if (i == paths.size())
        return nullptr;
    auto kept = std::make_unique<std::vector<std::string>>(paths.begin(), paths.begin() + i);
    for (; i < paths.size(); ++i)
        if (seen.insert(paths[i]).second)
            kept->push_back(paths[i]);
    return kept;
}

} // namespace

int DbAccessor::SelectMoviePaths(std::vector<std::string>& paths, bool showAll)
{
    paths.clear();
    return Run(showAll ? "SELECT MOVIE_PATH FROM MOVIE"
                       : "SELECT MOVIE_PATH FROM MOVIE WHERE MOVIE_LENGTH <> 0",
               ReadPathRow, &paths);
}

int DbAccessor::RunForEach(const char* sql, const std::vector<std::string>& values)
{
    if (m_db == nullptr)
        return SQLITE_CANTOPEN;
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        return rc;
    }
    for (const std::string& value : values) {
        sqlite3_bind_text(statement, 1, value.data(), static_cast<int>(value.size()),
                          SQLITE_STATIC);
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    return SQLITE_OK;
}

int DbAccessor::RecordNewFileCheck(const std::vector<std::string>& vanished,
                                   const std::vector<std::string>& paths, TempFilesRecList& list)
{
    list.Clear();
    // IMMEDIATE: the write lock is taken (or waited for) now, so that another connection
    // cannot make the reads below a snapshot that may no longer be written over.
    // A check that cannot write its results is a failed write like any other: a run
    // that made it does not end as if it had.
    int rc = Run("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
        CountWrite(rc);
        return rc;
    }
    const auto rollBack = [this, &list](int code) {
        CountWrite(code);
        Run("ROLLBACK");
        list.Clear();
        return code;
    };

    std::vector<std::string> rowPaths;
    for (const std::string& path : vanished) {
        // A stored path that ends with a separator names a folder's rows, as it does for
        // DeleteMovieRec; no file of the check ever does.
        if (!path.empty() && path.back() == '/')
            DeleteMovieRec(wxString::FromUTF8(path.data(), path.size()));
        else
            rowPaths.push_back(path);
    }
    rc = RunForEach("DELETE FROM MOVIE WHERE MOVIE_PATH = ?1", rowPaths);
    if (rc != SQLITE_OK)
        return rollBack(rc);

    const std::unique_ptr<std::vector<std::string>> firsts = FirstOfEachIfRepeated(paths);
    const std::vector<std::string>& kept = firsts ? *firsts : paths;
    ScratchComparison comparison{&kept};
    rc = Run("SELECT movie_path FROM TempFiles ORDER BY rowid", CompareScratchRow, &comparison);
    if (rc != SQLITE_OK && rc != SQLITE_ABORT)
        return rollBack(rc);
    if (!comparison.same || comparison.next != kept.size()) {
        rc = Run("DELETE FROM TempFiles;");
        if (rc != SQLITE_OK)
            return rollBack(rc);
        rc = RunForEach("INSERT OR IGNORE INTO TempFiles(movie_path) VALUES(?1)", kept);
        if (rc != SQLITE_OK)
            return rollBack(rc);
    }
    rc = SelectUnRegMovie(list);
    if (rc != SQLITE_OK)
        return rollBack(rc);
    rc = Run("COMMIT");
    if (rc != SQLITE_OK)
        return rollBack(rc);
    return SQLITE_OK;
}
