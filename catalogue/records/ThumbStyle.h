// The thumbnail style: image size, images per movie and the text column's width.
#pragma once

#include <wx/string.h>

struct ThumbStyle {
    int width = 0; // of one thumbnail image, in pixels
    int height = 0;
    int number = 0; // thumbnail images per movie
    int text_width = 0; // of the text column of an album row, in pixels

    // The style from the four setting texts; each counts by its leading number
    // ("80px" is 80, a text without a leading number 0).
    static ThumbStyle FromSettingTexts(const wxString& width, const wxString& height,
                                       const wxString& number, const wxString& textWidth);
};

// The leading decimal number of a text ("80px" gives 80, "-3" gives -3, "px" gives 0).
int LeadingNumber(const wxString& text);
