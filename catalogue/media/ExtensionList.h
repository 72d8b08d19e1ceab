// Extension lists: lower-case extensions without the dot, one to five characters each,
// each once, in the order first met; kept and shown as one text joined by ",".
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// Replaces the content of list by the extensions of text: the text is lower-cased and
// split at ","; each token loses the white space at its ends and is kept when it is not
// empty, has at most 5 characters and is not in the list yet. Returns how many were kept.
int ParseExtensionList(const wxString& text, wxArrayString* list);

// The entries joined by ",", in list order; empty for an empty list.
wxString JoinExtensionList(const wxArrayString& list);

// True when some entry equals ext exactly (with case).
bool ExtensionListHas(const wxArrayString& list, const wxString& ext);
