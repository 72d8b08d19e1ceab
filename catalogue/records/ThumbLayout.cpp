// The thumbnail layout: style folder, fingerprint folder and image names.
#include "ThumbLayout.h"
#include "FilePath.h"

wxString ThumbLayout::SizeText(const ThumbStyle& style)
{
    // Width 80 and height 60 give "80x60"; zero or negative values are printed as they are.
    return wxString::Format("%dx%d", style.width, style.height);
}

wxString ThumbLayout::StyleFolderName(const ThumbStyle& style)
{
    return SizeText(style) + wxString::Format("x%d", style.number);
}

wxString ThumbLayout::StyleDir(const wxString& root, const ThumbStyle& style)
{
    return FilePath::Combine(root, StyleFolderName(style));
}

wxString ThumbLayout::FingerprintDir(const wxString& styleDir, const wxString& fingerprint)
{
    // The first two characters of the fingerprint; a shorter text is used whole.
    return FilePath::Combine(styleDir, fingerprint.Left(2));
}

// %02d pads, never cuts: 7 gives "_07.jpg", 123 gives "_123.jpg".
wxString ThumbLayout::ImageSuffix(int i) { return wxString::Format("_%02d.jpg", i); }

wxString ThumbLayout::ImageName(const wxString& fingerprint, int i)
{
    return fingerprint + ImageSuffix(i);
}

wxString ThumbLayout::ImageBase(const wxString& styleDir, const wxString& fingerprint)
{
    return FilePath::Combine(FingerprintDir(styleDir, fingerprint), fingerprint);
}

wxString ThumbLayout::ImagePath(const wxString& styleDir, const wxString& fingerprint, int i)
{
    // Example: style folder "/t/80x60x7", a fingerprint beginning "ab" and image 3 give
    // "/t/80x60x7/ab/<fingerprint>_03.jpg".
    return ImageBase(styleDir, fingerprint) + ImageSuffix(i);
}

wxString ThumbLayout::ImagePath(const wxString& root, const ThumbStyle& style,
                                const wxString& fingerprint, int i)
{
    return ImagePath(StyleDir(root, style), fingerprint, i);
}

bool ThumbLayout::IsFingerprint(const wxString& text)
{
    // The length test comes first so the loop's 32 reads stay inside the text; upper-case
    // hexadecimal digits are rejected.
    if (text.length() != 32)
        return false;
    const wxStringCharType* p = text.wx_str();
    for (size_t i = 0; i < 32; ++i) {
        const bool digit = p[i] >= '0' && p[i] <= '9';
        const bool lowerHex = p[i] >= 'a' && p[i] <= 'f';
        if (!digit && !lowerHex)
            return false;
    }
    return true;
}
