// The sort keys of the movie list: their ORDER BY clauses and the labels of the sort choice.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxChoice;

class SortMovie {
public:
    // The key is the index of the sort choice's entry and the value stored as the
    // window's "SortMovieKey"; SORT_NONE asks for no order (rows in table order).
    enum SortMovieKey : int {
        SORT_NONE = -1,
        SORT_ACCESS_D = 0,
        SORT_ACCESS_A,
        SORT_SCORE_D,
        SORT_SCORE_A,
        SORT_FILEPATH_A,
        SORT_FILEPATH_D,
        SORT_SIZE_A,
        SORT_SIZE_D,
        SORT_DURATION_A,
        SORT_DURATION_D,
        SORT_FIND_DUP, // 10: the album query keeps only duplicates
        SORT_COUNT_D, // 11 to 14 keep only viewed rows
        SORT_COUNT_A,
        SORT_VIEW_D,
        SORT_VIEW_A,
        SORT_LAST_DATE_A, // 15 to 22 have no entry in the sort choice
        SORT_LAST_DATE_D,
        SORT_VIEW_COUNT_A,
        SORT_VIEW_COUNT_D,
        SORT_MOVIE_NAME_A,
        SORT_MOVIE_NAME_D,
        SORT_REGIST_DATE_A,
        SORT_REGIST_DATE_D,
        SORT_KEY_COUNT // 23: not a key
    };

    // Takes the sort choice control; does nothing with it.
    explicit SortMovie(wxChoice* choice);

    // The clause of the key, beginning with a blank; empty for any value outside 0 to 22.
    static wxString GetSortMovieString(int key);

    // True for the keys whose clause adds a condition (" AND ..."): 11 to 14.
    static bool AddsCondition(int key);

    // True for the keys whose label begins with "*": they filter rows.
    static bool FiltersRows(int key);

    // The untranslated label of a key of the sort choice (0 to 14); empty for others.
    static wxString GetSortLabel(int key);

    // The translated labels of the sort choice in key order: keys 0 to 10, and 11 to 14
    // only when the view counter is used.
    static wxArrayString GetSortChoiceLabels(bool useViewCounter);
};
