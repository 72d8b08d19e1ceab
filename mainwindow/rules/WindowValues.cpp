// The main window's value rules.
#include "WindowValues.h"

#include <wx/config.h>

#include <algorithm>

int RestoredSortKey(long stored, const wxArrayString& choiceLabels)
{
    // Range check before indexing: a negative key or one past the last label falls back to 0.
    if (stored < 0 || stored >= static_cast<long>(choiceLabels.GetCount()))
        return 0;
    if (choiceLabels[stored].StartsWith("*"))
        return 0;
    return static_cast<int>(stored);
}

wxString ReadExactText(wxConfigBase& config, const wxString& key)
{
    const bool expanding = config.IsExpandingEnvVars();
    // Expansion is off only for this read and then restored, so "$NAME" in a keyword comes back as
    // typed, and later reads behave as before.
    config.SetExpandEnvVars(false);
    const wxString value = config.Read(key, wxString());
    config.SetExpandEnvVars(expanding);
    return value;
}

wxArrayString ReadSearchHistory(wxConfigBase& config)
{
    const long stored = config.ReadLong("SerchKeywordCounts", 0);
    // A stored count above three is cut to three; zero or a negative count reads nothing.
    const long count = std::min<long>(stored, SEARCH_HISTORY_SIZE);
    wxArrayString keywords;
    for (long i = 0; i < count; ++i) {
        const wxString keyword = ReadExactText(config, wxString::Format("SearchKeyword#%ld", i));
        if (!keyword.empty())
            keywords.Add(keyword);
    }
    return keywords;
}

void WriteSearchHistory(wxConfigBase& config, const wxArrayString& items)
{
    // The last item, the clear item, is left out; an empty items array writes -1, which
    // ReadSearchHistory reads as no keywords.
    const long count = static_cast<long>(items.GetCount()) - 1;
    config.Write("SerchKeywordCounts", count);
    for (long i = 0; i < count; ++i)
        config.Write(wxString::Format("SearchKeyword#%ld", i), items[i]);
}
