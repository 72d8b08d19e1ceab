// Regular-expression searches over wide texts through Oniguruma (ASCII, Ruby syntax,
// "." also matching line ends).
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// Searches text from *position on. The pattern and the text are matched by the low
// 8 bits of each character, so positions count characters of text, and every group is
// cut from text itself: characters outside ASCII come back unchanged. On a match,
// groups receives group 0 (the whole match) and every parenthesised group in order (the
// empty text for a group that took no part), *position moves to the end of the match
// and the result is 0. Otherwise (also for a pattern that does not compile or a
// position outside the text) the result is -1 and groups and *position stay as they were.
int OnigRegMatches(const wxString& pattern, const wxString& text, wxArrayString* groups,
                   int* position);

// Group index of the first match in text; empty when nothing matches or the pattern
// has no such group.
wxString OnigRegGetMatch(const wxString& pattern, const wxString& text, int index);

// Group index of every match in text, each search starting where the previous match
// ended (one character on after an empty match), into list; returns the number of
// matches. A group the pattern does not have counts as the empty text.
int OnigRegGetMatch_all(const wxString& pattern, const wxString& text, int index,
                        wxArrayString* list);

// The text between a match of the pattern before and the next match of the pattern after.
wxString places_text(const wxString& text, const wxString& before, const wxString& after);
