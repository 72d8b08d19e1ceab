// The search box's history.
#include "SearchHistory.h"

#include <wx/intl.h>

wxString SearchHistory::ClearItemText() { return _("(clear history)"); }

wxString SearchHistory::Keyword(const wxString& boxText)
{
    wxString keyword = boxText;
    // Only trailing white space is cut, so " cat" and "cat" stay two different keywords.
    keyword.Trim(true);
    return keyword;
}

wxArrayString SearchHistory::Keywords(const wxArrayString& items)
{
    const wxString clear = ClearItemText();
    wxArrayString keywords;
    for (const wxString& item : items) {
        if (item != clear)
            keywords.Add(item);
    }
    return keywords;
}

wxArrayString SearchHistory::AfterSearch(const wxArrayString& items, const wxString& keyword)
{
    wxArrayString keywords = Keywords(items);
    if (!keyword.empty() && keyword != ClearItemText()) {
        // Walks from the end so that RemoveAt shifts only entries already checked, and every equal
        // copy goes, not just the first.
        for (size_t i = keywords.GetCount(); i-- > 0;) {
            if (keywords[i] == keyword)
                keywords.RemoveAt(i);
        }
        keywords.Insert(keyword, 0);
    }
    // FromKeywords caps the list and appends the clear item: old [b, c, d] and keyword a give [a,
    // b, c, clear], with d dropped.
    return FromKeywords(keywords);
}

wxArrayString SearchHistory::Cleared() { return FromKeywords(wxArrayString()); }

wxArrayString SearchHistory::FromKeywords(const wxArrayString& keywords)
{
    wxArrayString items;
    for (const wxString& keyword : keywords) {
        // Checked before adding, and empty keywords are skipped, so empty entries never use up one
        // of the three places.
        if (items.GetCount() == MAX_KEYWORDS)
            break;
        if (!keyword.empty())
            items.Add(keyword);
    }
    items.Add(ClearItemText());
    return items;
}
