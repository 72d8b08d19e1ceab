// The rules by which the main window keeps its values across runs, apart from the
// window: the sort key that is restored, the search history and texts read back exactly.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxConfigBase;

// The sort key to restore from a stored key, given the sort choice's labels: the stored
// key when the choice has that entry and its label does not begin with "*"
// (duplicates, view count and view date are not restored), else key 0. A key that the
// choice cannot show is never kept, so the album is not filtered by a hidden key.
int RestoredSortKey(long stored, const wxArrayString& choiceLabels);

// The search history: at most this many keywords are read back.
constexpr int SEARCH_HISTORY_SIZE = 3;
// The stored keywords, newest first: "SerchKeywordCounts" (at most 3) entries of
// "SearchKeyword#<i>", the empty ones left out, read exactly as written.
wxArrayString ReadSearchHistory(wxConfigBase& config);
// Writes the search box's items, whose last item is "(clear history)" and is not
// stored: "SerchKeywordCounts" = item count - 1, and "SearchKeyword#<i>" for the others.
void WriteSearchHistory(wxConfigBase& config, const wxArrayString& items);

// A text value exactly as written, without the expansion of "$NAME" that the store
// applies to the settings.
wxString ReadExactText(wxConfigBase& config, const wxString& key);
