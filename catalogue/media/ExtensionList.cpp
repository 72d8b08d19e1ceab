// Parsing and joining of extension lists.
#include "ExtensionList.h"

namespace {

// Tokens longer than this are dropped without notice, measured after trimming. For example,
// "mpeg4" (5 characters) is kept and "matroska" is not.
const size_t kMaxExtensionLength = 5;

} // namespace

int ParseExtensionList(const wxString& text, wxArrayString* list)
{
    list->Clear();
    int added = 0;
    // Lower-casing the whole text first lets the case-sensitive duplicate check catch case
    // variants, so "AVI, avi" gives one entry.
    wxString rest = text.Lower();
    while (!rest.empty()) {
        wxString after;
        // With no comma left, the whole rest becomes the token and after is empty, which ends the
        // loop. Empty tokens such as those in ",," are skipped.
        wxString token = rest.BeforeFirst(',', &after);
        rest = after;
        token.Trim(true).Trim(false);
        if (!token.empty() && token.length() <= kMaxExtensionLength &&
            !ExtensionListHas(*list, token)) {
            list->Add(token);
            ++added;
        }
    }
    return added;
}

wxString JoinExtensionList(const wxArrayString& list)
{
    wxString text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            text += ",";
        text += list[i];
    }
    return text;
}

bool ExtensionListHas(const wxArrayString& list, const wxString& ext)
{
    for (const wxString& entry : list) {
        if (entry == ext)
            return true;
    }
    return false;
}
