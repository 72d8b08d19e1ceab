// Where the thumbnail images live: the one place that names their folders and files.
//
//   <root>/<width>x<height>x<number>/<first two fingerprint digits>/<fingerprint>_<i as %02d>.jpg
//
// The snapshot tool writes these files; the album rows, the HTML view and the thumbnail
// test of a record read them; the catalogue deletes them.
#pragma once

#include "ThumbStyle.h"

#include <wx/string.h>

class ThumbLayout {
public:
    // "80x60": a style's image size (width, height), as its folder name begins and as
    // the snapshot tool takes it.
    static wxString SizeText(const ThumbStyle& style);
    // "80x60x7": the folder name of a style (width, height, number).
    static wxString StyleFolderName(const ThumbStyle& style);
    // The style folder under the thumbnail root.
    static wxString StyleDir(const wxString& root, const ThumbStyle& style);
    // The folder of one fingerprint's strip inside a style folder.
    static wxString FingerprintDir(const wxString& styleDir, const wxString& fingerprint);
    // "_<i as %02d>.jpg": what follows the fingerprint in an image's name; the number
    // is padded to two digits, never cut.
    static wxString ImageSuffix(int i);
    // "<fingerprint>_<i as %02d>.jpg"
    static wxString ImageName(const wxString& fingerprint, int i);
    // The path of a strip's images without the suffix: the fingerprint folder and the
    // fingerprint. Image i is ImageBase + ImageSuffix(i).
    static wxString ImageBase(const wxString& styleDir, const wxString& fingerprint);
    // Image i of a fingerprint inside a style folder.
    static wxString ImagePath(const wxString& styleDir, const wxString& fingerprint, int i);
    // Image i of a fingerprint in a style under the thumbnail root.
    static wxString ImagePath(const wxString& root, const ThumbStyle& style,
                              const wxString& fingerprint, int i);

    // True for exactly 32 lower-case hexadecimal digits. Only such a fingerprint names
    // thumbnail files that may be deleted, so no text from the database can point the
    // deletion at another path.
    static bool IsFingerprint(const wxString& text);
};
