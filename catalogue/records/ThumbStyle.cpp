// Thumbnail style from the saved setting texts.
#include "ThumbStyle.h"

#include <climits>

int LeadingNumber(const wxString& text)
{
    size_t i = 0;
    // Only blanks and tabs are skipped, and at most one sign is read, so "- 5" and "+-5" give 0.
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.length() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i].GetValue() - '0');
        // Clamping at each digit keeps value from overflowing: "99999999999" gives INT_MAX and
        // "-99999999999" gives -INT_MAX.
        if (value > INT_MAX)
            value = INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

ThumbStyle ThumbStyle::FromSettingTexts(const wxString& width, const wxString& height,
                                        const wxString& number, const wxString& textWidth)
{
    // Each text is read on its own with no range check, so zero or negative values reach the
    // callers unchanged.
    ThumbStyle style;
    style.width = LeadingNumber(width);
    style.height = LeadingNumber(height);
    style.number = LeadingNumber(number);
    style.text_width = LeadingNumber(textWidth);
    return style;
}
