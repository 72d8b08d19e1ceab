// The statements on SCORE and TempFiles, and the view-counter reset.
#include "DbAccessor.h"

#include <sqlite3.h>

#include "DbAccessorRows.h"

int DbAccessor::SelectScore(ScoreRecList& list, const wxString& /*db*/)
{
    list.Clear();
    return Run("select * from Score", dbrows::ReadScoreRow, &list);
}

int DbAccessor::InsertIntoScore(const wxArrayString& fingerprints, const wxArrayString& scores,
                                const wxArrayString& views, const wxArrayString& comments,
                                const wxString& /*db*/)
{
    const size_t count = fingerprints.GetCount();
    if (scores.GetCount() < count || views.GetCount() < count || comments.GetCount() < count)
        return SQLITE_MISUSE;

    // The delete and the inserts form one transaction: a failure keeps the old rows.
    wxArrayString inserts;
    for (size_t i = 0; i < count; ++i) {
        const wxString score = SqlIntegerText(scores[i]);
        const wxString view = SqlIntegerText(views[i]);
        if (score.empty() || view.empty())
            continue; // a row that is no number cannot be inserted; it is left out
        inserts.Add(wxString::Format("INSERT OR REPLACE INTO SCORE(movie_name, score, view, "
                                     "comment) VALUES('%s',%s, %s,'%s')",
                                     EscapeSingleQuort(fingerprints[i]), score, view,
                                     EscapeSingleQuort(comments[i])));
    }
    return RunTransaction("DELETE FROM SCORE", inserts);
}

int DbAccessor::ResetViewCounter(const wxString& /*db*/)
{
    // SCORE keeps the view counts that start-up puts back into MOVIE; reset them too,
    // or the old counts would return at the next start.
    wxArrayString scoreReset;
    scoreReset.Add("UPDATE SCORE SET view=0;");
    return RunTransaction("UPDATE MOVIE SET VIEW_COUNT=0, VIEW_DATE='';", scoreReset);
}

int DbAccessor::InsertIntoTempFiles(const wxArrayString& paths, const wxString& /*db*/)
{
    wxArrayString inserts;
    for (const wxString& path : paths) {
        inserts.Add(wxString::Format("INSERT OR IGNORE INTO TempFiles(movie_path) VALUES('%s')",
                                     EscapeSingleQuort(path)));
    }
    return RunTransaction("DELETE FROM TempFiles;", inserts);
}

int DbAccessor::SelectUnRegMovie(TempFilesRecList& list, const wxString& /*db*/)
{
    list.Clear();
    return Run("select * from TempFiles where movie_path not in (select movie_path from movie)",
               dbrows::ReadTempFilesRow, &list);
}
