// The lines of the exported album page.
#include "HtmlExport.h"

#include "FileUrl.h"
#include "HtmlText.h"
#include "ThumbLayout.h"

#include <wx/intl.h>

wxString HtmlExportRow(const wxString& row, const wxString& thumbRoot, const ThumbStyle& style)
{
    // The rows address their images by the file:// address of the style folder; the
    // page lies in the catalogue folder beside "thum", so that address becomes relative.
    const wxString styleName = ThumbLayout::StyleFolderName(style);
    const wxString absolute = platform::FileUrl(ThumbLayout::StyleDir(thumbRoot, style)) + "/";
    wxString exported = row;
    exported.Replace(absolute, "thum/" + styleName + "/");
    exported.Replace("cellspacing=\"0\"", "cellspacing=\"2\"");
    return exported;
}

wxArrayString HtmlExportLines(const HtmlExportPage& page, const wxArrayString& rows)
{
    wxArrayString lines;
    lines.Add("<html><head>");
    lines.Add("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
    lines.Add("<title>Reelkeep</title></head><body>");
    lines.Add("<font size=2>");
    lines.Add(HtmlEscape(page.folder));
    if (!page.keyword.empty()) {
        lines.Add("  (");
        lines.Add(HtmlEscape(_("Keyword")));
        lines.Add("=" + HtmlEscape(page.keyword) + ")");
    }
    lines.Add("  [" + HtmlEscape(page.sortLabel) + "]");
    lines.Add("<a href=\"files-utf8.txt\" target=_blank>files-utf8.txt</a>");
    lines.Add("</font><br/><font size=1><br/></font>");
    for (const wxString& row : rows)
        lines.Add(HtmlExportRow(row, page.thumbRoot, page.style));
    lines.Add("</body></html>");
    return lines;
}

std::string HtmlExportBytes(const wxArrayString& lines)
{
    std::string bytes;
    for (const wxString& line : lines) {
        const wxScopedCharBuffer utf8 = line.utf8_str();
        bytes.append(utf8.data(), utf8.length());
        bytes += "\r\n";
    }
    return bytes;
}
