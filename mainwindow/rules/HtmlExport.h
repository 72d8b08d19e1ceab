// The exported album page "index.html": its lines, made from the album's rows.
#pragma once

#include "ThumbStyle.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>

// What the page's header says and where its images live.
struct HtmlExportPage {
    wxString folder; // the translated "all folders", or the folder the album shows
    wxString keyword; // the search text without trailing white space; empty: no keyword lines
    wxString sortLabel; // the label of the selected sort key; empty when none is selected
    wxString thumbRoot; // the thumbnail root "thum" in the catalogue folder
    ThumbStyle style; // the style of the rows' images
};

// The page's lines in order: the head, the header lines, the link to "files-utf8.txt",
// one line per row, and the closing line. Every text of the header is HTML-escaped (the
// rows are escaped already).
wxArrayString HtmlExportLines(const HtmlExportPage& page, const wxArrayString& rows);

// One album row as the exported page shows it: its images addressed relative to the
// catalogue folder ("thum/80x60x7/ab/..."), so the page keeps working when the folder is
// moved, and both tables spaced by 2 pixels.
wxString HtmlExportRow(const wxString& row, const wxString& thumbRoot, const ThumbStyle& style);

// The lines as the file holds them: UTF-8 without byte-order mark, each ended by CR LF.
std::string HtmlExportBytes(const wxArrayString& lines);
