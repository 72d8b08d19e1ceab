// The Oniguruma wrapper: wide texts fed to the single-byte engine character by character.
#include "OniRegEx.h"

#include <oniguruma.h>

#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

namespace {

// One byte per character, its low 8 bits, so byte offsets are character positions.
std::string LowBytes(const wxString& text)
{
    // Characters above 0xFF fold onto their low byte. For example, U+0141 & 0xFF is 0x41, so it
    // matches like 'A'.
    std::string bytes;
    bytes.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        bytes += static_cast<char>(static_cast<wxUint32>((*it).GetValue()) & 0xFF);
    return bytes;
}

void InitializeOnce()
{
    // call_once runs the engine initialisation exactly once, even when first searches start on
    // several threads at the same time.
    static std::once_flag once;
    std::call_once(once, [] {
        OnigEncoding encodings[] = {ONIG_ENCODING_ASCII};
        onig_initialize(encodings, 1);
    });
}

struct RegexFree {
    void operator()(OnigRegex reg) const { onig_free(reg); }
};
struct RegionFree {
    // Passing 1 frees the region's offset arrays together with the region itself.
    void operator()(OnigRegion* region) const { onig_region_free(region, 1); }
};
using RegexPtr = std::unique_ptr<std::remove_pointer<OnigRegex>::type, RegexFree>;
using RegionPtr = std::unique_ptr<OnigRegion, RegionFree>;

// Each call compiles the pattern afresh. Nothing is cached between searches.
RegexPtr Compile(const std::string& pattern)
{
    InitializeOnce();
    OnigRegex reg = nullptr;
    OnigErrorInfo info;
    const auto* begin = reinterpret_cast<const OnigUChar*>(pattern.data());
    int rc = onig_new(&reg, begin, begin + pattern.size(), ONIG_OPTION_MULTILINE,
                      ONIG_ENCODING_ASCII, ONIG_SYNTAX_RUBY, &info);
    if (rc != ONIG_NORMAL) {
        // On failure, a partly built object is released here, because the RegexPtr is made only on
        // success.
        if (reg)
            onig_free(reg);
        return RegexPtr();
    }
    return RegexPtr(reg);
}

} // namespace

int OnigRegMatches(const wxString& pattern, const wxString& text, wxArrayString* groups,
                   int* position)
{
    const std::string subject = LowBytes(text);
    const int start = position ? *position : 0;
    // A start equal to the text's length is allowed, so an empty match at the very end can still
    // be found.
    if (start < 0 || static_cast<size_t>(start) > subject.size())
        return -1;

    RegexPtr reg = Compile(LowBytes(pattern));
    if (!reg)
        return -1;
    RegionPtr region(onig_region_new());
    if (!region)
        return -1;

    const auto* str = reinterpret_cast<const OnigUChar*>(subject.data());
    const OnigUChar* end = str + subject.size();
    // The string begins at str and the search begins at str + start. Anchors and look-behind
    // therefore still see the text before start.
    int found = onig_search(reg.get(), str, end, str + start, end, region.get(), ONIG_OPTION_NONE);
    if (found < 0)
        return -1; // ONIG_MISMATCH, or an engine error such as an exceeded retry limit

    if (groups) {
        groups->clear();
        for (int i = 0; i < region->num_regs; ++i) {
            // A group that took no part reports a negative begin offset and becomes the empty
            // text.
            const int b = region->beg[i], e = region->end[i];
            // Cutting from the original text works because byte offsets equal character positions.
            // Non-ASCII characters come back unfolded.
            groups->Add(b >= 0 && e >= b
                            ? text.Mid(static_cast<size_t>(b), static_cast<size_t>(e - b))
                            : wxString());
        }
    }
    // end[0] is the end of the whole match, where the next search of OnigRegGetMatch_all begins.
    if (position)
        *position = region->end[0];
    return 0;
}

wxString OnigRegGetMatch(const wxString& pattern, const wxString& text, int index)
{
    wxArrayString groups;
    int position = 0;
    if (OnigRegMatches(pattern, text, &groups, &position) != 0)
        return wxString();
    if (index < 0 || static_cast<size_t>(index) >= groups.size())
        return wxString();
    return groups[index];
}

int OnigRegGetMatch_all(const wxString& pattern, const wxString& text, int index,
                        wxArrayString* list)
{
    if (list)
        list->clear();
    const int length = static_cast<int>(text.length());
    int count = 0;
    int position = 0;
    wxArrayString groups;
    // Searching while the position is at or before the end lets empty matches at the end count.
    // For example, "x*" on "ab" matches empty at 0, 1 and 2, giving 3.
    while (position <= length) {
        if (OnigRegMatches(pattern, text, &groups, &position) != 0)
            break;
        ++count;
        if (list)
            list->Add(index >= 0 && static_cast<size_t>(index) < groups.size() ? groups[index]
                                                                               : wxString());
        // An empty match would be found again at the same place forever.
        if (groups[0].empty())
            ++position;
    }
    return count;
}

wxString places_text(const wxString& text, const wxString& before, const wxString& after)
{
    // before and after are patterns, not literal texts, so their special characters need escaping.
    // The lazy group takes the shortest span. For example, "\\[" and "\\]" on "a[x]b[y]" give "x".
    return OnigRegGetMatch(before + "(.*?)" + after, text, 1);
}
