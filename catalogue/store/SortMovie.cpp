// ORDER BY clauses and sort choice labels of the album's sort keys.
#include "SortMovie.h"

#include <wx/intl.h>

namespace {

// One row per key, at the key's own index: both lookups index this table by the key value, so its
// rows must stay in SortMovieKey's order.
struct SortKeyEntry {
    const char* label; // empty: no entry in the sort choice; translated where shown
    const char* clause;
};

// Keys 11 to 14 have clauses that begin with " AND", so they only fit after an existing WHERE
// condition; key 10's label starts with "*" yet its clause adds no condition.
const SortKeyEntry kSortKeys[SortMovie::SORT_KEY_COUNT] = {
    {wxTRANSLATE("Access D"), " ORDER BY FILE_DATE DESC"},
    {wxTRANSLATE("Access A"), " ORDER BY FILE_DATE"},
    {wxTRANSLATE("Score D"), " ORDER BY SCORE DESC, FILE_DATE DESC"},
    {wxTRANSLATE("Score A"), " ORDER BY SCORE, FILE_DATE DESC"},
    {wxTRANSLATE("FilePath A"), " ORDER BY MOVIE_PATH"},
    {wxTRANSLATE("FilePath D"), " ORDER BY MOVIE_PATH DESC"},
    {wxTRANSLATE("Size A"), " ORDER BY MOVIE_SIZE"},
    {wxTRANSLATE("Size D"), " ORDER BY MOVIE_SIZE DESC"},
    {wxTRANSLATE("Duration A"), " ORDER BY MOVIE_LENGTH"},
    {wxTRANSLATE("Duration D"), " ORDER BY MOVIE_LENGTH DESC"},
    {wxTRANSLATE("*Find Dup"), " ORDER BY MOVIE_NAME, MOVIE_SIZE"},
    {wxTRANSLATE("*Count D"), " AND VIEW_COUNT > 0 ORDER BY VIEW_COUNT DESC, VIEW_DATE DESC"},
    {wxTRANSLATE("*Count A"), " AND VIEW_COUNT > 0 ORDER BY VIEW_COUNT, VIEW_DATE DESC"},
    {wxTRANSLATE("*View D"), " AND VIEW_DATE <> '' ORDER BY VIEW_DATE DESC, VIEW_COUNT DESC"},
    {wxTRANSLATE("*View A"), " AND VIEW_DATE <> '' ORDER BY VIEW_DATE, VIEW_COUNT DESC"},
    {"", " ORDER BY LAST_DATE"},
    {"", " ORDER BY LAST_DATE DESC"},
    {"", " ORDER BY VIEW_COUNT"},
    {"", " ORDER BY VIEW_COUNT DESC"},
    {"", " ORDER BY MOVIE_NAME"},
    {"", " ORDER BY MOVIE_NAME DESC"},
    {"", " ORDER BY REGIST_DATE"},
    {"", " ORDER BY REGIST_DATE DESC"},
};

// Every table index passes this check first; SORT_NONE (-1) and SORT_KEY_COUNT (23) fall outside
// it, so they yield empty texts.
bool IsKey(int key) { return key >= 0 && key < SortMovie::SORT_KEY_COUNT; }

} // namespace

SortMovie::SortMovie(wxChoice* /*choice*/) {}

wxString SortMovie::GetSortMovieString(int key)
{
    return IsKey(key) ? wxString(kSortKeys[key].clause) : wxString();
}

bool SortMovie::AddsCondition(int key) { return key >= SORT_COUNT_D && key <= SORT_VIEW_A; }

// This goes by the label, so keys 15 to 22, whose labels are empty, never filter. Key 10 does
// filter, although AddsCondition(10) is false.
bool SortMovie::FiltersRows(int key) { return GetSortLabel(key).StartsWith("*"); }

wxString SortMovie::GetSortLabel(int key)
{
    return IsKey(key) ? wxString(kSortKeys[key].label) : wxString();
}

wxArrayString SortMovie::GetSortChoiceLabels(bool useViewCounter)
{
    wxArrayString labels;
    // With the view counter, last is 14 and 15 labels come back; without it, last is 10 and 11
    // labels. wxGetTranslation translates here the texts that wxTRANSLATE only marked.
    const int last = useViewCounter ? SORT_VIEW_A : SORT_FIND_DUP;
    for (int key = 0; key <= last; ++key)
        labels.Add(wxGetTranslation(GetSortLabel(key)));
    return labels;
}
