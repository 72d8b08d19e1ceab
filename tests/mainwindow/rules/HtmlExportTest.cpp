// The exported album page: its lines, and rows whose images load from the catalogue folder.
#include "HtmlExport.h"
#include "DataRecordParser.h"
#include "ThumbLayout.h"

#include <gtest/gtest.h>

namespace {

// Width 80, height 60 and 7 images per row, as Row passes them to makeHtmlRow. The same three
// numbers name the "80x60x7" folder the row's images are looked up in.
ThumbStyle Style()
{
    return {80, 60, 7, 250};
}

// ThumbLayout::ImageName makes each image name from this fingerprint.
const wxString kFingerprint = "0123456789abcdef0123456789abcdef";

// Builds one row as the catalogue makes it, with image paths under thumbRoot.
wxString Row(const wxString& thumbRoot, const wxString& name)
{
    const ThumbStyle style = Style();
    return DataRecordParser::makeHtmlRow(thumbRoot, kFingerprint, name, "**", "00:10:00", "1 MB",
                                         "nice", style.width, style.height, style.number,
                                         "2024-01-02");
}

} // namespace

TEST(HtmlExportLines, HeaderWithKeywordAndSortLabel)
{
    HtmlExportPage page;
    page.folder = "/home/u/Videos/";
    page.keyword = "abc";
    page.sortLabel = "Access D";
    page.thumbRoot = "/home/u/Documents/Reelkeep/thum";
    page.style = Style();
    // With no rows, the page is header and footer alone.
    const wxArrayString lines = HtmlExportLines(page, wxArrayString());
    const char* expected[] = {
        "<html><head>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
        "<title>Reelkeep</title></head><body>",
        "<font size=2>",
        "/home/u/Videos/",
        "  (",
        "Keyword",
        "=abc)",
        "  [Access D]",
        "<a href=\"files-utf8.txt\" target=_blank>files-utf8.txt</a>",
        "</font><br/><font size=1><br/></font>",
        "</body></html>",
    };
    // Twelve lines, three of which belong to the keyword.
    ASSERT_EQ(lines.size(), sizeof expected / sizeof expected[0]);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], wxString::FromUTF8(expected[i])) << "line " << i + 1;
}

TEST(HtmlExportLines, EmptyAlbumWithoutKeywordHasNineLines)
{
    HtmlExportPage page;
    page.folder = "all folders";
    page.style = Style();
    const wxArrayString lines = HtmlExportLines(page, wxArrayString());
    // Without a keyword, its three lines go: 12 − 3 = 9. The empty sort label still gives its
    // brackets.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[4], "all folders");
    EXPECT_EQ(lines[5], "  []");
}

TEST(HtmlExportLines, HeaderTextsAreEscaped)
{
    HtmlExportPage page;
    page.folder = "/v/<b>x</b>/";
    page.keyword = "a&b";
    page.sortLabel = "<i>";
    page.style = Style();
    const wxArrayString lines = HtmlExportLines(page, wxArrayString());
    // Index 4 is the folder, 7 the keyword's closing part and 8 the sort label, as in the full
    // header.
    EXPECT_EQ(lines[4], "/v/&lt;b&gt;x&lt;/b&gt;/");
    EXPECT_EQ(lines[7], "=a&amp;b)");
    EXPECT_EQ(lines[8], "  [&lt;i&gt;]");
}

TEST(HtmlExportRow, ImagesBecomeRelativeToTheCatalogueFolder)
{
    // A catalogue folder whose name needs encoding in a file:// address.
    const wxString thumbRoot = wxString::FromUTF8("/home/u/Cat #1 50% a:b ümlaut/thum");
    const wxString row = HtmlExportRow(Row(thumbRoot, "<b>x</b>.mp4"), thumbRoot, Style());
    EXPECT_EQ(row.Find("file://"), wxNOT_FOUND) << row;
    for (int i = 1; i <= 7; ++i)
        EXPECT_NE(
            row.Find("src=\"thum/80x60x7/01/" + ThumbLayout::ImageName(kFingerprint, i) + "\""),
            wxNOT_FOUND)
            << i << row;
    // The row's cellspacing turns from 0 into 2.
    EXPECT_EQ(row.Find("cellspacing=\"0\""), wxNOT_FOUND);
    EXPECT_NE(row.Find("cellspacing=\"2\""), wxNOT_FOUND);
    EXPECT_NE(row.Find("&lt;b&gt;x&lt;/b&gt;.mp4"), wxNOT_FOUND) << row;
}

TEST(HtmlExportBytes, Utf8WithCrLfAndNoByteOrderMark)
{
    wxArrayString lines;
    lines.Add(wxString::FromUTF8("ü"));
    lines.Add("b");
    // ü is the two bytes C3 BC. Every line ends in CR LF, the last one too, and no byte order mark
    // comes first.
    EXPECT_EQ(HtmlExportBytes(lines), std::string("\xC3\xBC\r\nb\r\n"));
}
