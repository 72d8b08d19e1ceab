// Whether the opened file can serve as the catalogue, and the store's record of failed writes.
#include "DbAccessor.h"

#include <sqlite3.h>

#include <wx/intl.h>

namespace {

// The tables the program reads by column position, with their column counts.
struct CatalogueTable {
    const char* name;
    int columns;
};
// CheckCatalogue compares each table's SELECT * column count with these numbers, so a table with a
// column added or missing is reported as damaged, just as a missing table is.
const CatalogueTable kTables[] = {{"MOVIE", 22}, {"WATCH", 4}, {"SCORE", 6}, {"TempFiles", 3}};

// Both codes mean another connection holds the file; CheckCatalogue turns either into
// CATALOGUE_BUSY, which the message offers to retry, rather than CATALOGUE_DAMAGED.
bool IsBusy(int rc) { return rc == SQLITE_BUSY || rc == SQLITE_LOCKED; }

// Keeps only the first value of the first row: quick_check(1) yields one row, "ok" for a whole
// file or else the first problem it found. Returning 0 lets the run go on.
int ReadFirstCheckRow(void* target, int columns, char** values, char** /*names*/)
{
    wxString& first = *static_cast<wxString*>(target);
    if (first.empty() && columns > 0 && values[0] != nullptr)
        first = wxString::FromUTF8(values[0]);
    return 0;
}

} // namespace

DbAccessor::CatalogueCheck DbAccessor::CheckCatalogue()
{
    CatalogueCheck check;
    // Without a connection the open code decides the state, so a file that was only locked at
    // opening is not called damaged.
    if (m_db == nullptr) {
        check.state = IsBusy(m_open_result) ? CATALOGUE_BUSY : CATALOGUE_DAMAGED;
        check.problem = wxString::Format(_("it cannot be opened (%s)"), ResultText(m_open_result));
        return check;
    }

    // A file cut short or overwritten can still show a whole first page: only reading every
    // page tells. The check reads and never writes.
    wxString firstRow;
    // Run's code tells whether the check could run; firstRow tells what it found. Both must be
    // good to go on.
    const int rc = Run("PRAGMA quick_check(1)", ReadFirstCheckRow, &firstRow);
    if (IsBusy(rc)) {
        check.state = CATALOGUE_BUSY;
        check.problem = ResultText(rc);
        return check;
    }
    if (rc != SQLITE_OK || firstRow != "ok") {
        check.state = CATALOGUE_DAMAGED;
        check.problem = wxString::Format(_("it is damaged or no database (%s)"),
                                         rc != SQLITE_OK ? ResultText(rc) : firstRow);
        return check;
    }

    for (const CatalogueTable& table : kTables) {
        sqlite3_stmt* statement = nullptr;
        const wxString sql = wxString::Format("SELECT * FROM %s", table.name);
        // Preparing SELECT * reads only the schema, not the rows, yet gives the column count; a
        // missing table fails here.
        const int prepared = sqlite3_prepare_v2(m_db, sql.utf8_str(), -1, &statement, nullptr);
        const int columns = prepared == SQLITE_OK ? sqlite3_column_count(statement) : -1;
        // Finalized before any return below; finalizing a null statement does nothing.
        sqlite3_finalize(statement);
        if (IsBusy(prepared)) {
            check.state = CATALOGUE_BUSY;
            check.problem = ResultText(prepared);
            return check;
        }
        if (prepared != SQLITE_OK) {
            check.state = CATALOGUE_DAMAGED;
            check.problem = wxString::Format(_("it has no table %s"), table.name);
            return check;
        }
        if (columns != table.columns) {
            check.state = CATALOGUE_DAMAGED;
            check.problem = wxString::Format(_("its table %s has %d columns instead of %d"),
                                             table.name, columns, table.columns);
            return check;
        }
    }
    return check;
}

wxString DbAccessor::CatalogueProblemMessage(const CatalogueCheck& check, const wxString& dbPath)
{
    // CATALOGUE_READY falls to the default and gives an empty text.
    switch (check.state) {
    case CATALOGUE_BUSY:
        return wxString::Format(_("The catalogue %s is in use by another program: it stayed "
                                  "locked for %d seconds (%s).\n\nTry again?"),
                                dbPath, kBusyTimeoutMs / 1000, check.problem);
    case CATALOGUE_DAMAGED:
        return wxString::Format(
            _("The catalogue %s cannot be read: %s.\n\nThe file is left as it is and Reelkeep "
              "ends now. Move the file elsewhere or put back a saved copy of it, then start "
              "Reelkeep again; without the file it starts with a new, empty catalogue."),
            dbPath, check.problem);
    default:
        return wxString();
    }
}

// --- Writes that failed -----------------------------------------------------------------

void DbAccessor::CountWrite(int rc)
{
    // A path that is catalogued already is no loss: the registration expects it.
    if (rc == SQLITE_OK || rc == SQLITE_CONSTRAINT)
        return;
    // Each failure adds one, but only the latest code is kept, so FailedWritesText names the
    // reason of the last failure of a run.
    ++m_failed_writes;
    m_last_failed_write = rc;
}

void DbAccessor::ResetFailedWrites()
{
    m_failed_writes = 0;
    // SQLITE_OK here is the 0 that LastFailedWrite reports when no write failed.
    m_last_failed_write = SQLITE_OK;
}

wxString DbAccessor::ResultText(int rc) { return wxString::FromUTF8(sqlite3_errstr(rc)); }

wxString DbAccessor::NotSavedMessage(const wxString& what, int rc) const
{
    return wxString::Format(_("%s was not saved: the catalogue %s cannot be written (%s)."), what,
                            m_path, ResultText(rc));
}

wxString DbAccessor::FailedWritesText() const
{
    // An empty text tells the caller that every write since the last reset succeeded.
    if (m_failed_writes == 0)
        return wxString();
    return wxString::Format(_("Not saved: %d changes could not be written to the catalogue %s "
                              "(%s)."),
                            m_failed_writes, m_path, ResultText(m_last_failed_write));
}
