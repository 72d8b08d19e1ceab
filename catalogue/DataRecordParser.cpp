// Record texts, album rows and the album's file list.
#include "DataRecordParser.h"
#include "FilePath.h"
#include "HtmlText.h"
#include "ThumbLayout.h"
#include "DesktopOpen.h"

#include <wx/file.h>
#include <wx/intl.h>
#include <wx/log.h>

// Row layout shared by every call: QueryHtmlFromWatch takes its width, height and image count, and
// makeHtmlRow takes only its text width, whatever sizes it is passed.
ThumbStyle DataRecordParser::m_style_movie;

wxString DataRecordParser::ParseFileDate(const wxString& dateTime)
{
    // Everything before the first space, so "a b" gives "a"; a text without a space comes back
    // whole.
    return dateTime.BeforeFirst(' ');
}

wxString DataRecordParser::ParseLength(const wxString& seconds)
{
    // C++ division truncates toward zero and the remainder takes the sign of s.
    const int s = LeadingNumber(seconds);
    // For example, 3725 gives 1, 125 / 60 = 2 and 5, which is "01:02:05". For -1 all three parts
    // are 0, 0 and -1, which is "00:00:-1", the text the album row shows as an unknown length.
    return wxString::Format("%02d:%02d:%02d", s / 3600, (s % 3600) / 60, s % 60);
}

wxString DataRecordParser::ParseSize(const wxString& bytes)
{
    // A size of "-1" shows as no text at all.
    if (bytes == "-1")
        return wxEmptyString;
    const size_t len = bytes.length();
    const wxChar* unit = nullptr;
    size_t whole = 0;
    // The unit comes from the digit count alone, so the text must be plain digits: "512" gives
    // "512Byte".
    if (len <= 3)
        return bytes + "Byte";
    if (len <= 6) {
        whole = len - 3;
        unit = wxS("KB");
    } else if (len <= 9) {
        whole = len - 6;
        unit = wxS("MB");
    } else if (len <= 12) {
        whole = len - 9;
        unit = wxS("GB");
    } else {
        return wxEmptyString;
    }
    // The whole part gets the leading digits and two more digits follow the point, cut off rather
    // than rounded. For example, "1536000" has 7 digits, so whole is 1 and the result is "1.53MB".
    // More than 12 digits give an empty text.
    return bytes.Left(whole) + "." + bytes.Mid(whole, 2) + unit;
}

wxString DataRecordParser::ParseScore(const wxString& score, bool placeholders)
{
    const int n = LeadingNumber(score);
    const wxString mark = _("*");
    const wxString placeholder = _("+");
    wxString text;
    // There are always five positions. With n = 3 the result is "***++" with placeholders and
    // "***" without. A value above 5 gives five marks, and zero or less gives no marks at all.
    for (int position = 1; position <= 5; ++position) {
        if (position <= n)
            text += mark;
        else if (placeholders)
            text += placeholder;
    }
    return text;
}

namespace {

wxString LengthForRow(const wxString& length)
{
    // These two texts are what ParseLength makes of 0 seconds and of -1 seconds.
    if (length == "00:00:00")
        return _("still picture");
    if (length == "00:00:-1")
        return _("unknown length");
    return length;
}

} // namespace

wxString DataRecordParser::makeHtmlRow(const wxString& thumbRoot, const wxString& movieName,
                                       const wxString& fileName, const wxString& score,
                                       const wxString& length, const wxString& size,
                                       const wxString& comment, int width, int height,
                                       int number, const wxString& date)
{
    ThumbStyle style;
    style.width = width;
    style.height = height;
    style.number = number;
    // The suffixes "_01.jpg" ... need no encoding, so the base is encoded once.
    const wxString imageBase = platform::FileUrl(
        ThumbLayout::ImageBase(ThumbLayout::StyleDir(thumbRoot, style), movieName));

    wxString row;
    row.reserve(700 + number * (imageBase.length() + 40) + fileName.length() + comment.length());
    row << "<TABLE cellpadding=\"0\" cellspacing=\"0\" BORDER=\"0\"><TR><TD width=\""
        << width * number + 10 << "\">";
    const wxString imageOpen = wxString::Format("<img width=\"%d\" height=\"%d\" src=\"", width, height);
    // Images are numbered from 1 to number, and each one is a suffix on the single encoded base.
    for (int i = 1; i <= number; ++i)
        row << imageOpen << imageBase << ThumbLayout::ImageSuffix(i) << "\"/>";
    row << "</TD><TD><TABLE cellpadding=\"0\" cellspacing=\"0\" BORDER=\"0\">"
        << "<TR><TD width=\"" << m_style_movie.text_width << "\"><FONT SIZE=\"2\">"
        << HtmlEscape(fileName) << "</FONT> </TD></TR>"
        << "<TR><TD><FONT SIZE=\"2\">" << HtmlEscape(LengthForRow(length)) << " ["
        << HtmlEscape(date.Mid(2)) << "] " << HtmlEscape(size)
        << " </FONT> <FONT SIZE=\"2\" COLOR=\"red\"><B>" << HtmlEscape(score)
        << "</B></FONT> <FONT SIZE=\"2\" COLOR=\"blue\"><B>" << HtmlEscape(comment)
        << "</B></FONT> </TD></TR></TABLE></TD></TR></TABLE>";
    return row;
}

wxString DataRecordParser::FileListPath(const wxString& thumbRoot)
{
    wxString root = thumbRoot;
    // Trailing slashes are stripped, but never the last character, so "/" stays "/".
    while (root.length() > 1 && root.EndsWith("/"))
        root.RemoveLast();
    const int slash = root.Find('/', true);
    const wxString parent = slash == wxNOT_FOUND ? wxString() : root.Left(slash + 1);
    // The list sits beside the thumbnail root folder: "/a/thumbs/" gives "/a/files-utf8.txt" and
    // "/" gives "/files-utf8.txt". A root without a slash gives the bare relative name.
    return parent + "files-utf8.txt";
}

namespace {

// Replaces the file whole: the lines go to a temporary file beside it, which is then
// renamed over it, so a reader never sees half a list.
void WriteFileList(const wxString& path, const std::string& content)
{
    const wxString temp = path + ".tmp";
    bool ok = false;
    {
        // This silences the framework's own messages only inside this scope, so the one error
        // below is still logged.
        wxLogNull quiet;
        wxFile file;
        // The temporary file is overwritten if it exists and is created readable by all and
        // writable only by its owner.
        if (file.Create(temp, true, wxS_IRUSR | wxS_IWUSR | wxS_IRGRP | wxS_IROTH))
            ok = file.Write(content.data(), content.size()) == content.size() && file.Close();
        // The rename is allowed to overwrite, so the old list is replaced in one step.
        if (ok)
            ok = wxRenameFile(temp, path, true);
        // On any failure the partial temporary file is deleted, so no stale ".tmp" is left behind.
        if (!ok && wxFileExists(temp))
            wxRemoveFile(temp);
    }
    if (!ok)
        wxLogError(_("Cannot write the file list \"%s\"."), path);
}

} // namespace

// Rows are appended, never cleared, with one entry per record in list order. The entry is empty
// outside thumbnail view, so row indexes still match record indexes. The file list is written even
// for an empty list, and then it is empty.
int DataRecordParser::QueryHtmlFromWatch(const MovieRecList& list, wxArrayString& rows,
                                         const wxString& thumbRoot, int viewType)
{
    std::string content;
    int count = 0;
    for (const MovieRec* rec : list) {
        const MovieRec& r = *rec;
        content += r[MovieRec::MOVIE_PATH].utf8_string();
        // Each path ends with "\r\n", the last one too.
        content += "\r\n";
        if (viewType == VIEW_THUMBNAIL) {
            rows.Add(makeHtmlRow(thumbRoot, r[MovieRec::MOVIE_NAME],
                                 FilePath::GetFileName(r[MovieRec::MOVIE_PATH]),
                                 ParseScore(r[MovieRec::SCORE], false),
                                 ParseLength(r[MovieRec::MOVIE_LENGTH]),
                                 ParseSize(r[MovieRec::MOVIE_SIZE]), r[MovieRec::COMMENT1],
                                 m_style_movie.width, m_style_movie.height,
                                 m_style_movie.number, ParseFileDate(r[MovieRec::LAST_DATE])));
        } else {
            rows.Add(wxEmptyString);
        }
        ++count;
    }
    WriteFileList(FileListPath(thumbRoot), content);
    return count;
}

int DataRecordParser::SetMoviePathsFromMovieTable(const MovieRecList& list, wxArrayString& paths)
{
    // Unlike rows in QueryHtmlFromWatch, paths is emptied first.
    paths.Clear();
    for (const MovieRec* rec : list)
        paths.Add((*rec)[MovieRec::MOVIE_PATH]);
    return static_cast<int>(paths.GetCount());
}

int DataRecordParser::GetMovieDataRecordFromMovieTable(const MovieRecList& list, MovieRec& rec,
                                                       int index)
{
    if (index < 0)
        return -1;
    for (const MovieRec* candidate : list) {
        // The index counts down as the loop walks the list: index 2 copies the third record. A
        // negative index or one past the end returns -1 and leaves rec unchanged.
        if (index-- == 0) {
            rec = *candidate;
            return 0;
        }
    }
    return -1;
}

wxString DataRecordParser::GetPropertyTextFromMovieDataRecord(const MovieRec& rec)
{
    // Length and size are shown both formatted and raw, so a bad stored value stays visible.
    return wxString::Format(
        _("Path: %s\nLength: %s (%s)\nSize: %s (%s)\nLastDate: %s\nVideo: %s\nAudio: %s\n"
          "ViewCount: %s\n (ViewDate: %s)\n%s"),
        rec[MovieRec::MOVIE_PATH], ParseLength(rec[MovieRec::MOVIE_LENGTH]),
        rec[MovieRec::MOVIE_LENGTH], ParseSize(rec[MovieRec::MOVIE_SIZE]),
        rec[MovieRec::MOVIE_SIZE], rec[MovieRec::LAST_DATE], rec[MovieRec::VIDEO],
        rec[MovieRec::AUDIO], rec[MovieRec::VIEW_COUNT], rec[MovieRec::VIEW_DATE],
        rec[MovieRec::SPARE_21]);
}
