// The search box's history: up to three keywords, newest first, and the item
// "(clear history)" always last.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class SearchHistory {
public:
    // The number of keywords the history keeps.
    static const size_t MAX_KEYWORDS = 3;

    // The translated last item, which empties the history when it is chosen.
    static wxString ClearItemText();

    // The keyword of a search box text: the text without its trailing white space.
    static wxString Keyword(const wxString& boxText);

    // The items after a search for keyword: the keyword on top, an equal keyword
    // (compared with case) taken out below it, the oldest dropped beyond three, then the
    // clear item. An empty keyword, or one that is the clear item's own text, leaves the
    // keywords as they are.
    static wxArrayString AfterSearch(const wxArrayString& items, const wxString& keyword);

    // The items of an emptied history: the clear item alone.
    static wxArrayString Cleared();

    // The items of a history of stored keywords (newest first): the first three that
    // are not empty, then the clear item.
    static wxArrayString FromKeywords(const wxArrayString& keywords);

    // The keywords of the items: every item but the clear item, in order.
    static wxArrayString Keywords(const wxArrayString& items);

    SearchHistory() = delete;
};
