// Row readers of the catalogue store: one call per result row, each appends a record.
#pragma once

#include <wx/string.h>

namespace dbrows {

// The text of a column value; NULL and bytes that are not UTF-8 give an empty text.
wxString ColumnText(const char* value);
// The same, set into an existing text.
void SetColumnText(wxString& target, const char* value);

// sqlite3_exec callbacks; `target` is the MovieRecList, WatchRecList, ScoreRecList or
// TempFilesRecList to append to. They always return 0 so that the run goes on.
int ReadMovieRow(void* target, int columns, char** values, char** names);
int ReadWatchRow(void* target, int columns, char** values, char** names);
int ReadScoreRow(void* target, int columns, char** values, char** names);
int ReadTempFilesRow(void* target, int columns, char** values, char** names);

} // namespace dbrows
