// Record texts, album rows and the album's file list.
#include "DataRecordParser.h"
#include "FileNames.h"
#include "FileUrl.h"
#include "TempFolder.h"
#include "TextPrinter.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <gtest/gtest.h>

namespace {

const wxString kFingerprint = "0123456789abcdef0123456789abcdef";

// Overlapping occurrences count too, since each search starts one character after the last match:
// "aa" occurs twice in "aaa".
size_t Occurrences(const wxString& text, const wxString& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A record with the fixed fingerprint and a fixed date. The other fields default to a 65 second
// length, 1234 bytes, score 3 and no comment.
MovieRec* Record(const wxString& path, const wxString& length = "65", const wxString& size = "1234",
                 const wxString& score = "3", const wxString& comment = "")
{
    MovieRec* rec = new MovieRec;
    (*rec)[MovieRec::MOVIE_NAME] = kFingerprint;
    (*rec)[MovieRec::MOVIE_PATH] = path;
    (*rec)[MovieRec::MOVIE_LENGTH] = length;
    (*rec)[MovieRec::MOVIE_SIZE] = size;
    (*rec)[MovieRec::LAST_DATE] = "2010-05-03 12:00:00";
    (*rec)[MovieRec::SCORE] = score;
    (*rec)[MovieRec::COMMENT1] = comment;
    return rec;
}

// Sets the shared movie style for one test and restores the saved style when the scope ends, so
// tests do not change the style for each other.
class StyleScope {
public:
    StyleScope(int width, int height, int number, int textWidth)
        : m_saved(DataRecordParser::m_style_movie)
    {
        DataRecordParser::m_style_movie.width = width;
        DataRecordParser::m_style_movie.height = height;
        DataRecordParser::m_style_movie.number = number;
        DataRecordParser::m_style_movie.text_width = textWidth;
    }
    ~StyleScope() { DataRecordParser::m_style_movie = m_saved; }

private:
    ThumbStyle m_saved;
};

} // namespace

TEST(DataRecordParser, ParseSizeCutsByDigits)
{
    // The unit follows the number of characters and the point is placed by position, not computed.
    // 1234 gives 1.23KB, 999999 gives 999.99KB with the rest dropped rather than rounded, and abcd
    // gives a.bcKB. Thirteen characters give empty text, as does -1, while -12 stays in bytes.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"512", "512Byte"},           {"", "Byte"},          {"1234", "1.23KB"},
        {"999999", "999.99KB"},       {"1048576", "1.04MB"}, {"4700000000", "4.70GB"},
        {"999999999999", "999.99GB"}, {"1000000000000", ""}, {"-1", ""},
        {"-12", "-12Byte"},           {"abcd", "a.bcKB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataRecordParser::ParseSize(c.in), c.out) << c.in;
}

TEST(DataRecordParser, ParseLengthKeepsTheSignOfEveryPart)
{
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as 01:02:05, and hours have no cap
    // (360000 gives 100:00:00). For negative input each part keeps its own sign, so -3725 gives
    // -1:-2:-5. A leading blank is accepted, a fraction is dropped (61.9 gives 00:01:01), and text
    // that is no number counts as 0.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"3725", "01:02:05"}, {"360000", "100:00:00"}, {"-1", "00:00:-1"},  {"", "00:00:00"},
        {"abc", "00:00:00"},  {"-3725", "-1:-2:-5"},   {" 59", "00:00:59"}, {"61.9", "00:01:01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataRecordParser::ParseLength(c.in), c.out) << c.in;
}

TEST(DataRecordParser, ParseScoreAndFileDate)
{
    // One star per point, at most five, so 7 gives five stars. With placeholders, '+' fills up to
    // five places, so 3 gives ***++. A negative or non-numeric score gives empty text, or five '+'
    // with placeholders.
    struct Case {
        const char* in;
        bool placeholders;
        const char* out;
    } cases[] = {
        {"3", false, "***"}, {"3", true, "***++"},  {"0", true, "+++++"}, {"7", false, "*****"},
        {"-2", false, ""},   {"-2", true, "+++++"}, {"x", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataRecordParser::ParseScore(c.in, c.placeholders), c.out) << c.in;
    // The time after the date is dropped, and a bare date stays as it is.
    EXPECT_EQ(DataRecordParser::ParseFileDate("2010-05-03 12:00:00"), "2010-05-03");
    EXPECT_EQ(DataRecordParser::ParseFileDate("2010-05-03"), "2010-05-03");
}

TEST(DataRecordParser, RowHasOneImageCellOfTheStyleWidth)
{
    // A style of 80 by 60 with seven pictures and text width 250; the same numbers are passed to
    // makeHtmlRow.
    StyleScope style(80, 60, 7, 250);
    const wxString row =
        DataRecordParser::makeHtmlRow("/home/u/Reelkeep/thum", kFingerprint, "a.avi", "***",
                                      "00:01:05", "1.23KB", "nice", 80, 60, 7, "2010-05-03");
    EXPECT_TRUE(row.StartsWith(
        "<TABLE cellpadding=\"0\" cellspacing=\"0\" BORDER=\"0\"><TR><TD width=\"570\">"))
        << row;
    // One image element per picture, each with the style's width and height.
    EXPECT_EQ(Occurrences(row, "<img width=\"80\" height=\"60\" src=\""), 7u);
    // Each address is the thumbnail root as a file URL, then a folder named width x height x
    // number, then "01", then the fingerprint with a two-digit index from _01 to _07 and ".jpg".
    const wxString base = "file:///home/u/Reelkeep/thum/80x60x7/01/" + kFingerprint;
    for (int i = 1; i <= 7; ++i)
        EXPECT_NE(row.find(base + wxString::Format("_%02d.jpg\"/>", i)), wxString::npos) << i;
    EXPECT_EQ(row.find("_08.jpg"), wxString::npos);
    EXPECT_NE(row.find("<TR><TD width=\"250\"><FONT SIZE=\"2\">a.avi</FONT> </TD></TR>"),
              wxString::npos);
    // The date 2010-05-03 shows as [10-05-03]; the score is in red and the comment in blue.
    EXPECT_TRUE(row.EndsWith(
        "<TR><TD><FONT SIZE=\"2\">00:01:05 [10-05-03] 1.23KB </FONT> "
        "<FONT SIZE=\"2\" COLOR=\"red\"><B>***</B></FONT> "
        "<FONT SIZE=\"2\" COLOR=\"blue\"><B>nice</B></FONT> </TD></TR></TABLE></TD></TR></TABLE>"))
        << row;
    // The whole row stays on one line.
    EXPECT_EQ(row.find('\n'), wxString::npos);
}

TEST(DataRecordParser, RowTextsAreEscapedAndImageFoldersEncoded)
{
    StyleScope style(40, 30, 2, 200);
    const wxString row = DataRecordParser::makeHtmlRow(
        "/m/50% #1: a&b/thum", kFingerprint, "<script>alert(1)</script> & \"x\".avi", "**",
        "00:00:01", "5Byte", "<b>bold</b> 'q'", 40, 30, 2, "2010-05-03");
    // Markup in the name and the comment must not appear raw.
    EXPECT_EQ(row.find("<script>"), wxString::npos);
    EXPECT_EQ(row.find("<b>bold"), wxString::npos);
    // Double quotes become &quot; and apostrophes become &#39;.
    EXPECT_NE(row.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;x&quot;.avi"),
              wxString::npos);
    EXPECT_NE(row.find("&lt;b&gt;bold&lt;/b&gt; &#39;q&#39;"), wxString::npos);
    // The folder part of the address is percent-encoded ('%' as %25, blank %20, '#' %23, ':' %3A,
    // '&' %26), while slashes stay.
    EXPECT_NE(row.find("src=\"file:///m/50%25%20%231%3A%20a%26b/thum/40x30x2/01/"), wxString::npos);
}

// A row with a comment of 790,000 letters made showing, searching and exporting the
// page take seconds: the row shows the comment's beginning only.
TEST(DataRecordParser, RowShowsTheBeginningOfALongComment)
{
    StyleScope style(40, 30, 2, 200);
    // A comment of exactly kRowCommentLength letters is shown whole.
    const wxString limit(DataRecordParser::kRowCommentLength, 'a');
    const wxString whole = DataRecordParser::makeHtmlRow(
        "/t", kFingerprint, "a.avi", "", "00:00:01", "5Byte", limit, 40, 30, 2, "2010-05-03");
    EXPECT_NE(whole.find("<B>" + limit + "</B>"), wxString::npos) << whole.length();
    // One more character ('&') and then 790,000 letters: the row keeps the first kRowCommentLength
    // letters and adds "...", so it is only a few characters longer than the whole one.
    const wxString cut =
        DataRecordParser::makeHtmlRow("/t", kFingerprint, "a.avi", "", "00:00:01", "5Byte",
                                      limit + "&" + wxString(790000, 'b'), 40, 30, 2, "2010-05-03");
    EXPECT_NE(cut.find("<B>" + limit + "...</B>"), wxString::npos) << cut.length();
    EXPECT_LT(cut.length(), whole.length() + 10);
}

TEST(DataRecordParser, RowsOfARecordList)
{
    TempFolder folder("album");
    StyleScope style(80, 60, 7, 250);
    MovieRecList list;
    // Lengths of 0 and -1 and a size of -1 bring out the special texts checked below.
    list.Append(Record("/v/clip one.avi", "0", "512", "3", "c1"));
    list.Append(Record("/v/sub/b.mp4", "-1", "-1", "0"));
    list.Append(Record(wxString::FromUTF8("/v/Ünïcode 映画🎬.mkv"), "3725", "1048576", "5"));
    wxArrayString rows;
    // QueryHtmlFromWatch appends to rows, so this entry must stay first.
    rows.Add("kept");
    const wxString thumbRoot = folder.MakeDir("thum");
    EXPECT_EQ(DataRecordParser::QueryHtmlFromWatch(list, rows, thumbRoot,
                                                   DataRecordParser::VIEW_THUMBNAIL),
              3);
    ASSERT_EQ(rows.GetCount(), 4u);
    EXPECT_EQ(rows[0], "kept");
    // In row 1, length 0 shows as "still picture" and size 512 as 512Byte.
    EXPECT_NE(rows[1].find(">clip one.avi<"), wxString::npos);
    EXPECT_NE(
        rows[1].find(
            "still picture [10-05-03] 512Byte </FONT> <FONT SIZE=\"2\" COLOR=\"red\"><B>***</B>"),
        wxString::npos);
    // Length -1 shows as "unknown length", and size -1 leaves the size text empty, hence two
    // blanks before </FONT>.
    EXPECT_NE(rows[2].find("unknown length [10-05-03]  </FONT>"), wxString::npos);
    EXPECT_NE(rows[3].find("01:02:05 [10-05-03] 1.04MB"), wxString::npos);
    EXPECT_NE(rows[3].find(wxString::FromUTF8("Ünïcode 映画🎬.mkv")), wxString::npos);

    // The file list: UTF-8 without a byte-order mark, CR LF, in the catalogue folder.
    const wxString listPath = folder.File("files-utf8.txt");
    // The list lies in the folder above the thumbnail root, whether or not the root ends in a
    // slash.
    EXPECT_EQ(DataRecordParser::FileListPath(thumbRoot), listPath);
    EXPECT_EQ(DataRecordParser::FileListPath(thumbRoot + "/"), listPath);
    // The bytes are the UTF-8 form of the three paths, each followed by CR LF, with no mark before
    // the first.
    EXPECT_EQ(ReadFileBytes(listPath),
              "/v/clip one.avi\r\n/v/sub/b.mp4\r\n/v/\xC3\x9Cn\xC3\xAF"
              "code "
              "\xE6\x98\xA0\xE7\x94\xBB\xF0\x9F\x8E\xAC.mkv\r\n");

    // Another view type: empty rows, the file still lists every path.
    wxArrayString other;
    MovieRecList one;
    one.Append(Record("/v/x.avi"));
    // View type 2 gives one empty row per record, and the file is rewritten to hold only this
    // list.
    EXPECT_EQ(DataRecordParser::QueryHtmlFromWatch(one, other, thumbRoot, 2), 1);
    ASSERT_EQ(other.GetCount(), 1u);
    EXPECT_TRUE(other[0].empty()) << "\"" << other[0] << "\"";
    EXPECT_EQ(ReadFileBytes(listPath), "/v/x.avi\r\n");

    // A name that is not UTF-8 is listed in its own bytes, not in the program's form of it.
    MovieRecList latin;
    // platform::FileNameText turns bytes that are not UTF-8 into the program's text, and the list
    // must contain the original bytes again.
    latin.Append(Record(platform::FileNameText("/v/\xe9t\xe9.avi")));
    EXPECT_EQ(DataRecordParser::QueryHtmlFromWatch(latin, other, thumbRoot, 2), 1);
    EXPECT_EQ(ReadFileBytes(listPath), "/v/\xe9t\xe9.avi\r\n");

    // An empty album replaces the list by an empty file and leaves no temporary file.
    MovieRecList none;
    wxArrayString noRows;
    // View 1 with no records gives no rows and a count of 0.
    EXPECT_EQ(DataRecordParser::QueryHtmlFromWatch(none, noRows, thumbRoot, 1), 0);
    EXPECT_TRUE(noRows.IsEmpty()) << noRows.GetCount() << " rows";
    EXPECT_TRUE(wxFileExists(listPath)) << listPath;
    EXPECT_EQ(ReadFileBytes(listPath), "");
    wxArrayString files;
    // wxDIR_FILES lists files only, not the thum folder, so a single file means no temporary file
    // remains beside the list.
    wxDir::GetAllFiles(folder.Path(), &files, wxEmptyString, wxDIR_FILES);
    EXPECT_EQ(files.GetCount(), 1u);
}

TEST(DataRecordParser, UnwritableFileListStillGivesRows)
{
    // Silences the error logged when the list file cannot be created.
    wxLogNull quiet;
    MovieRecList list;
    list.Append(Record("/v/a.avi"));
    wxArrayString rows;
    // The list cannot be written under a folder that does not exist, yet the rows are still
    // returned.
    EXPECT_EQ(DataRecordParser::QueryHtmlFromWatch(list, rows, "/nonexistent-folder/x/thum", 1), 1);
    EXPECT_EQ(rows.GetCount(), 1u);
    EXPECT_FALSE(rows[0].empty());
}

TEST(DataRecordParser, PathsAndRecordCopiesFromAList)
{
    MovieRecList list;
    list.Append(Record("/v/a.avi"));
    list.Append(Record("/v/b.avi"));
    // The second record gets a count and a style folder, to check that copying takes them too.
    list.Item(1)->GetData()->m_count = 5;
    (*list.Item(1)->GetData())[MovieRec::STYLE_DIR] = "/t/80x60x5";

    wxArrayString paths;
    paths.Add("old");
    // The old content of paths is replaced, not appended to, and the return value is the number of
    // paths.
    EXPECT_EQ(DataRecordParser::SetMoviePathsFromMovieTable(list, paths), 2);
    ASSERT_EQ(paths.GetCount(), 2u);
    EXPECT_EQ(paths[0], "/v/a.avi");
    EXPECT_EQ(paths[1], "/v/b.avi");

    MovieRec rec;
    // Index 1 copies the second record, including its style folder and m_count, and returns 0.
    EXPECT_EQ(DataRecordParser::GetMovieDataRecordFromMovieTable(list, rec, 1), 0);
    EXPECT_EQ(rec[MovieRec::MOVIE_PATH], "/v/b.avi");
    EXPECT_EQ(rec[MovieRec::STYLE_DIR], "/t/80x60x5");
    EXPECT_EQ(rec.m_count, 5);
    // Indexes 2, -1 and 100 are outside the two-record list: each returns -1 and leaves the record
    // as it was.
    for (int index : {2, -1, 100}) {
        MovieRec untouched;
        untouched[MovieRec::MOVIE_PATH] = "mine";
        EXPECT_EQ(DataRecordParser::GetMovieDataRecordFromMovieTable(list, untouched, index), -1);
        EXPECT_EQ(untouched[MovieRec::MOVIE_PATH], "mine");
    }
}

TEST(DataRecordParser, PropertyText)
{
    MovieRec rec;
    rec[MovieRec::MOVIE_PATH] = "/v/a.avi";
    rec[MovieRec::MOVIE_LENGTH] = "3725";
    rec[MovieRec::MOVIE_SIZE] = "1048576";
    rec[MovieRec::LAST_DATE] = "2010-05-03 12:00:00";
    rec[MovieRec::VIDEO] = "h264 (High), yuv420p, 320x240";
    rec[MovieRec::AUDIO] = "aac, 44100 Hz, stereo";
    rec[MovieRec::VIEW_COUNT] = "2";
    rec[MovieRec::VIEW_DATE] = "2011-01-01 10:00:00";
    // Each property is on its own line. Length and size appear in readable form with the raw value
    // in parentheses, and the view date follows on a line of its own, in parentheses after a
    // blank.
    EXPECT_EQ(DataRecordParser::GetPropertyTextFromMovieDataRecord(rec),
              "Path: /v/a.avi\nLength: 01:02:05 (3725)\nSize: 1.04MB (1048576)\n"
              "LastDate: 2010-05-03 12:00:00\nVideo: h264 (High), yuv420p, 320x240\n"
              "Audio: aac, 44100 Hz, stereo\nViewCount: 2\n (ViewDate: 2011-01-01 10:00:00)\n");
}

TEST(DataRecordParser, ImageAddressesBeginWithTheAddressOfTheCatalogueFolder)
{
    StyleScope style(80, 60, 1, 200);
    const wxString catalogue = wxString::FromUTF8("/home/u/My #1 50% a:b ü");
    const wxString row = DataRecordParser::makeHtmlRow(catalogue + "/thum", kFingerprint, "a.avi",
                                                       "", "00:00:05", "", "", 80, 60, 1, "");
    // platform::FileUrl of the catalogue folder with a trailing slash must begin the address, so
    // the row escapes '#', '%', ':' and 'ü' in the same way.
    const wxString prefix = "src=\"" + platform::FileUrl(catalogue + "/");
    const size_t at = row.find(prefix);
    ASSERT_NE(at, wxString::npos);
    // The 48 characters after that prefix are "thum/80x60x1/01/" (16 characters) plus the
    // 32-character fingerprint.
    EXPECT_EQ(row.substr(at + prefix.length(), 48), "thum/80x60x1/01/" + kFingerprint);
}
