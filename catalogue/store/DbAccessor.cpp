// The catalogue store's connection, its one statement runner and the row readers.
#include "DbAccessor.h"

#include <sqlite3.h>

#include <vector>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "DbAccessorRows.h"
#include "FileNames.h"
#include "ReplaceFile.h"

DbAccessor::DbAccessor(const wxString& path) : m_path(path)
{
    // Opened without SQLITE_OPEN_CREATE: a missing file must not turn into an empty,
    // table-less catalogue that stays broken at every later start.
    m_open_result = sqlite3_open_v2(path.utf8_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    if (m_open_result != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    // A score, comment or registration made while another program holds the file for a
    // moment waits for it instead of failing at once and being lost.
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
}

DbAccessor::~DbAccessor() { sqlite3_close(m_db); }

int DbAccessor::Run(const wxString& sql, int (*reader)(void*, int, char**, char**), void* target)
{
    if (m_db == nullptr)
        return SQLITE_CANTOPEN;
    const wxScopedCharBuffer text = sql.utf8_str();
    // A text that cannot be converted would run as an empty statement and "succeed".
    if (text.length() == 0 && !sql.empty())
        return SQLITE_ERROR;
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, text.data(), reader, target, &message);
    if (message != nullptr)
        sqlite3_free(message);
    return rc;
}

int DbAccessor::Write(const wxString& sql)
{
    const int rc = Run(sql);
    CountWrite(rc);
    return rc;
}

int DbAccessor::RunTransaction(const wxString& first, const wxArrayString& rest)
{
    int rc = Run("BEGIN");
    if (rc == SQLITE_OK) {
        rc = Run(first);
        if (rc == SQLITE_OK) {
            for (const wxString& sql : rest)
                Run(sql);
            rc = Run("COMMIT");
        }
        if (rc != SQLITE_OK)
            Run("ROLLBACK");
    }
    CountWrite(rc);
    return rc;
}

int DbAccessor::UpdateMovie(const wxString& sql, const wxString& /*db*/) { return Write(sql); }

// --- Preparing the database file ------------------------------------------------------

DbAccessor::PrepareResult DbAccessor::PrepareDatabaseFile(const wxString& dbPath,
                                                          const wxString& templatePath)
{
    if (wxFileName::FileExists(dbPath) && wxFileName::GetSize(dbPath) > 0)
        return PREPARE_READY;
    if (!wxFileName::FileExists(templatePath) || wxFileName::GetSize(templatePath) == 0)
        return PREPARE_NO_TEMPLATE;

    // An interrupted copy never leaves half a database under the catalogue's name.
    if (!platform::ReplaceFileWithCopyOf(platform::FileNameBytes(dbPath),
                                         platform::FileNameBytes(templatePath), true))
        return PREPARE_COPY_FAILED;
    return PREPARE_COPIED;
}

bool DbAccessor::IsPrepared(PrepareResult result)
{
    return result == PREPARE_READY || result == PREPARE_COPIED;
}

wxString DbAccessor::PrepareErrorMessage(PrepareResult result, const wxString& dbPath,
                                         const wxString& templatePath)
{
    switch (result) {
    case PREPARE_NO_TEMPLATE:
        return wxString::Format(_("The catalogue database %s does not exist and the empty "
                                  "database %s it is made from is missing."),
                                dbPath, templatePath);
    case PREPARE_COPY_FAILED:
        return wxString::Format(_("The catalogue database %s could not be made from %s."), dbPath,
                                templatePath);
    default:
        return wxString();
    }
}

// --- Row readers ------------------------------------------------------------------------

namespace dbrows {

void SetColumnText(wxString& target, const char* value)
{
    if (value == nullptr || *value == '\0') {
        target.clear();
        return;
    }
    // Most values are plain ASCII (numbers, dates, fingerprints): widen them straight into
    // the record's text with one allocation each, and leave the checked UTF-8 conversion to the
    // others. A large album reads millions of values.
    size_t length = 0;
    bool ascii = true;
    for (; value[length] != '\0'; ++length) {
        if (static_cast<unsigned char>(value[length]) >= 0x80)
            ascii = false;
    }
    if (!ascii) {
        target = wxString::FromUTF8(value, length); // empty when the bytes are not UTF-8
        return;
    }
    wchar_t small[256];
    std::vector<wchar_t> large;
    wchar_t* wide = small;
    if (length > sizeof small / sizeof small[0]) {
        large.resize(length);
        wide = large.data();
    }
    for (size_t i = 0; i < length; ++i)
        wide[i] = static_cast<unsigned char>(value[i]);
    target.assign(wide, length);
}

wxString ColumnText(const char* value)
{
    wxString text;
    SetColumnText(text, value);
    return text;
}

int ReadMovieRow(void* target, int columns, char** values, char** /*names*/)
{
    MovieRec* rec = new MovieRec;
    for (int i = 0; i < columns && i < MovieRec::COLUMN_COUNT; ++i)
        SetColumnText((*rec)[i], values[i]);
    static_cast<MovieRecList*>(target)->Append(rec);
    return 0;
}

int ReadWatchRow(void* target, int columns, char** values, char** /*names*/)
{
    WatchRec* rec = new WatchRec;
    wxString* fields[] = {&rec->m_dir, &rec->m_auto, &rec->m_watch, &rec->m_sub};
    for (int i = 0; i < columns && i < 4; ++i)
        SetColumnText(*fields[i], values[i]);
    static_cast<WatchRecList*>(target)->Append(rec);
    return 0;
}

int ReadScoreRow(void* target, int columns, char** values, char** /*names*/)
{
    ScoreRec* rec = new ScoreRec;
    wxString* fields[] = {&rec->m_movie_name, &rec->m_score,  &rec->m_view,
                          &rec->m_comment,    &rec->m_spare1, &rec->m_spare2};
    for (int i = 0; i < columns && i < 6; ++i)
        SetColumnText(*fields[i], values[i]);
    static_cast<ScoreRecList*>(target)->Append(rec);
    return 0;
}

int ReadTempFilesRow(void* target, int columns, char** values, char** /*names*/)
{
    TempFilesRec* rec = new TempFilesRec;
    wxString* fields[] = {&rec->m_movie_path, &rec->m_spare1, &rec->m_spare2};
    for (int i = 0; i < columns && i < 3; ++i)
        SetColumnText(*fields[i], values[i]);
    static_cast<TempFilesRecList*>(target)->Append(rec);
    return 0;
}

} // namespace dbrows
