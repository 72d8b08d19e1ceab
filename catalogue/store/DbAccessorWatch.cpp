// The statements on the WATCH table and how a folder stands to the watch folders.
#include "DbAccessor.h"

#include "DbAccessorRows.h"

#include <memory>

namespace {

wxString WithSeparator(const wxString& folder)
{
    return folder.EndsWith("/") ? folder : folder + "/";
}

} // namespace

int DbAccessor::SelectFromWatch(WatchRecList& list, const wxString& /*db*/)
{
    list.Clear();
    return Run("SELECT * FROM WATCH ORDER BY DIR;", dbrows::ReadWatchRow, &list);
}

int DbAccessor::ExistsWatchFolder(const wxString& folder, bool checkContains, const wxString& db)
{
    // Folders compare as path texts, case-sensitively, at separator boundaries: both
    // sides end with a separator, so a prefix match always ends at one.
    const wxString wanted = WithSeparator(folder);
    WatchRecList rows;
    SelectFromWatch(rows, db);

    // A row that names the folder itself wins over an earlier row that contains it.
    for (WatchRecList::compatibility_iterator node = rows.GetFirst(); node;
         node = node->GetNext()) {
        const wxString& dir = node->GetData()->m_dir;
        if (!dir.empty() && WithSeparator(dir) == wanted)
            return 1;
    }
    for (WatchRecList::compatibility_iterator node = rows.GetFirst(); node;
         node = node->GetNext()) {
        const wxString& dir = node->GetData()->m_dir;
        if (dir.empty())
            continue;
        const wxString watched = WithSeparator(dir);
        if (wanted.StartsWith(watched))
            return 2;
        if (checkContains && watched.StartsWith(wanted))
            return 3;
    }
    return 0;
}

int DbAccessor::InsertIntoWatchRec(const WatchRec& rec, const wxString& /*db*/)
{
    return Write(wxString::Format("INSERT INTO WATCH VALUES('%s', '%s', '%s', '%s');",
                                  EscapeSingleQuort(rec.m_dir), EscapeSingleQuort(rec.m_auto),
                                  EscapeSingleQuort(rec.m_watch), EscapeSingleQuort(rec.m_sub)));
}

int DbAccessor::InsertWatchFolder(const wxString& folder, bool byAlbumCreation, WatchRecList& list)
{
    auto rec = std::make_unique<WatchRec>();
    rec->m_dir = folder;
    rec->m_auto = byAlbumCreation ? "1" : "0";
    rec->m_watch = rec->m_auto;
    rec->m_sub = "0";
    const int rc = InsertIntoWatchRec(*rec);
    if (rc == 0)
        list.Append(rec.release());
    return rc;
}

int DbAccessor::UpdateWatchRec(const WatchRec& rec, const wxString& /*db*/)
{
    return Write(
        wxString::Format("UPDATE WATCH SET AUTO='%s', WATCH='%s', SUB='%s' WHERE DIR='%s';",
                         EscapeSingleQuort(rec.m_auto), EscapeSingleQuort(rec.m_watch),
                         EscapeSingleQuort(rec.m_sub), EscapeSingleQuort(rec.m_dir)));
}

int DbAccessor::DeleteWatchRec(const wxString& folder, const wxString& /*db*/)
{
    return Write(wxString::Format("DELETE FROM WATCH WHERE DIR = '%s'", EscapeSingleQuort(folder)));
}
