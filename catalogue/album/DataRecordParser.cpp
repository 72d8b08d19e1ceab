// Record texts, album rows and the album's file list.
#include "DataRecordParser.h"
#include "AlbumRecords.h"
#include "FileNames.h"
#include "FilePath.h"
#include "FileUrl.h"
#include "HtmlText.h"
#include "ReplaceFile.h"
#include "ThumbLayout.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <vector>

ThumbStyle DataRecordParser::m_style_movie;

namespace {

// Appends "%02d" of value: 5 gives "05", 100 "100"; a negative value is already two
// characters wide with its sign, so -1 gives "-1" and -12 "-12".
void AppendTwoDigits(wxString& text, int value)
{
    wchar_t digits[16];
    int n = 0;
    long long v = value < 0 ? -static_cast<long long>(value) : value;
    do {
        digits[n++] = static_cast<wchar_t>(L'0' + v % 10);
        v /= 10;
    } while (v > 0);
    if (value < 0)
        digits[n++] = L'-';
    else if (n < 2)
        digits[n++] = L'0';
    while (n > 0)
        text += digits[--n];
}

} // namespace

wxString DataRecordParser::ParseFileDate(const wxString& dateTime)
{
    return dateTime.BeforeFirst(' ');
}

wxString DataRecordParser::ParseLength(const wxString& seconds)
{
    // C++ division truncates toward zero and the remainder takes the sign of s.
    const int s = LeadingNumber(seconds);
    // Formatted by hand: the album formats one length per row, and "%02d" through the
    // general formatter costs more than the rest of the row.
    wxString text;
    AppendTwoDigits(text, s / 3600);
    text += ':';
    AppendTwoDigits(text, (s % 3600) / 60);
    text += ':';
    AppendTwoDigits(text, s % 60);
    return text;
}

wxString DataRecordParser::ParseSize(const wxString& bytes)
{
    if (bytes == wxS("-1"))
        return wxEmptyString;
    const size_t len = bytes.length();
    const wxChar* unit = nullptr;
    size_t whole = 0;
    if (len <= 3)
        return bytes + wxS("Byte");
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
    wxString text;
    text.reserve(len + 3);
    text.append(bytes, 0, whole);
    text += wxS('.');
    text.append(bytes, whole, 2);
    text += unit;
    return text;
}

wxString DataRecordParser::ParseScore(const wxString& score, bool placeholders)
{
    const int n = LeadingNumber(score);
    const wxString mark = _("*");
    const wxString placeholder = _("+");
    wxString text;
    for (int position = 1; position <= 5; ++position) {
        if (position <= n)
            text += mark;
        else if (placeholders)
            text += placeholder;
    }
    return text;
}

// The parts of a row that stay the same for a whole album, made once.
struct AlbumRowStyle {
    wxString imageCell; // the opening of the row and of its image cell
    wxString imageOpen; // "<img ... src=\"" up to the address
    wxString textCell; // the opening of the text cell with its width
    std::vector<wxString> suffixes; // "_01.jpg\"/>" ...
    wxString styleDir; // the style folder under the thumbnail root
    wxString styleUrl; // its file:// address
    wxString stillPicture = _("still picture");
    wxString unknownLength = _("unknown length");
    wxString marks[6]; // the score texts of 0 to 5 points, without placeholders

    AlbumRowStyle(const wxString& thumbRoot, int width, int height, int number, int textWidth)
    {
        ThumbStyle style;
        style.width = width;
        style.height = height;
        style.number = number;
        styleDir = ThumbLayout::StyleDir(thumbRoot, style);
        styleUrl = platform::FileUrl(styleDir);
        imageCell = wxString::Format(
            wxS("<TABLE cellpadding=\"0\" cellspacing=\"0\" BORDER=\"0\"><TR><TD width=\"%d\">"),
            width * number + 10);
        imageOpen = wxString::Format(wxS("<img width=\"%d\" height=\"%d\" src=\""), width, height);
        textCell =
            wxString::Format(wxS("</TD><TD><TABLE cellpadding=\"0\" cellspacing=\"0\" BORDER=\"0\">"
                                 "<TR><TD width=\"%d\"><FONT SIZE=\"2\">"),
                             textWidth);
        for (int i = 1; i <= number; ++i)
            suffixes.push_back(ThumbLayout::ImageSuffix(i) + wxS("\"/>"));
        for (int n = 0; n <= 5; ++n)
            marks[n] = DataRecordParser::ParseScore(wxString::Format("%d", n), false);
    }

    // ParseScore(score, false): below 1 point no mark, above 5 five marks.
    const wxString& ScoreText(const wxString& score) const
    {
        const int n = LeadingNumber(score);
        return marks[n < 0 ? 0 : n > 5 ? 5 : n];
    }

    // The address of a strip's images without their suffix "_01.jpg" ...
    wxString ImageBaseUrl(const wxString& movieName) const
    {
        // A real fingerprint is plain hexadecimal and needs no encoding.
        if (ThumbLayout::IsFingerprint(movieName)) {
            wxString url = ThumbLayout::FingerprintDir(styleUrl, movieName);
            url += wxS('/');
            url += movieName;
            return url;
        }
        return platform::FileUrl(ThumbLayout::ImageBase(styleDir, movieName));
    }

    const wxString& LengthText(const wxString& length) const
    {
        if (length == wxS("00:00:00"))
            return stillPicture;
        if (length == wxS("00:00:-1"))
            return unknownLength;
        return length;
    }
};

namespace {

wxString BuildRow(const AlbumRowStyle& rowStyle, const wxString& movieName,
                  const wxString& fileName, const wxString& score, const wxString& length,
                  const wxString& size, const wxString& comment, const wxString& date)
{
    const wxString imageBase = rowStyle.ImageBaseUrl(movieName);

    wxString row;
    row.reserve(rowStyle.imageCell.length() + rowStyle.textCell.length() + 300 +
                rowStyle.suffixes.size() * (rowStyle.imageOpen.length() + imageBase.length() + 12) +
                fileName.length() + comment.length() + length.length() + date.length());
    row += rowStyle.imageCell;
    for (const wxString& suffix : rowStyle.suffixes) {
        row += rowStyle.imageOpen;
        row += imageBase;
        row += suffix;
    }
    row += rowStyle.textCell;
    AppendHtmlEscaped(row, fileName);
    row += wxS("</FONT> </TD></TR><TR><TD><FONT SIZE=\"2\">");
    AppendHtmlEscaped(row, rowStyle.LengthText(length));
    row += wxS(" [");
    AppendHtmlEscaped(row, date.length() > 2 ? date.Mid(2) : wxString());
    row += wxS("] ");
    AppendHtmlEscaped(row, size);
    row += wxS(" </FONT> <FONT SIZE=\"2\" COLOR=\"red\"><B>");
    AppendHtmlEscaped(row, score);
    row += wxS("</B></FONT> <FONT SIZE=\"2\" COLOR=\"blue\"><B>");
    if (comment.length() <= DataRecordParser::kRowCommentLength) {
        AppendHtmlEscaped(row, comment);
    } else {
        AppendHtmlEscaped(row, comment.Left(DataRecordParser::kRowCommentLength));
        row += wxS("...");
    }
    row += wxS("</B></FONT> </TD></TR></TABLE></TD></TR></TABLE>");
    return row;
}

} // namespace

wxString DataRecordParser::makeHtmlRow(const wxString& thumbRoot, const wxString& movieName,
                                       const wxString& fileName, const wxString& score,
                                       const wxString& length, const wxString& size,
                                       const wxString& comment, int width, int height, int number,
                                       const wxString& date)
{
    const AlbumRowStyle rowStyle(thumbRoot, width, height, number, m_style_movie.text_width);
    return BuildRow(rowStyle, movieName, fileName, score, length, size, comment, date);
}

wxString DataRecordParser::FileListPath(const wxString& thumbRoot)
{
    wxString root = thumbRoot;
    while (root.length() > 1 && root.EndsWith("/"))
        root.RemoveLast();
    const int slash = root.Find('/', true);
    const wxString parent = slash == wxNOT_FOUND ? wxString() : root.Left(slash + 1);
    return parent + "files-utf8.txt";
}

namespace {

// The character that carries byte 0 of a file name that is not UTF-8 (the file-name
// conversion's private-use range: byte b is kFileNameBytesFirst + b).
constexpr wxUint32 kFileNameBytesFirst = 0x100000;

// Appends text in UTF-8, a file name's bytes that are not UTF-8 as they are. By hand,
// because the framework's converter is the slowest part of writing a large album's list,
// and it drops a whole text for one character it cannot convert, where this writes every
// character.
void AppendUtf8(std::string& out, const wxString& text)
{
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUint32 c = (*it).GetValue();
        if (c >= kFileNameBytesFirst && c < kFileNameBytesFirst + 0x100) {
            // A byte of a file name that is not UTF-8, carried as a character of its own:
            // the list names the file by its own bytes.
            out += static_cast<char>(c - kFileNameBytesFirst);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | ((c >> 18) & 0x07));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

// Appends a path held in UTF-8 with the bytes of a file name that is not UTF-8 as they
// are: the characters that carry them (kFileNameBytesFirst + b) are written F4 80 8x xx.
void AppendFileNameBytes(std::string& out, const std::string& utf8)
{
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xF4 && i + 3 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(utf8[i + 2]) & 0xFC) == 0x80) {
            out += static_cast<char>(((utf8[i + 2] & 0x03) << 6) | (utf8[i + 3] & 0x3F));
            i += 3;
        } else {
            out += utf8[i];
        }
    }
}

// Replaces the file whole, so a reader never sees half a list.
void WriteFileList(const wxString& path, const std::string& content)
{
    if (!platform::ReplaceFileContents(platform::FileNameBytes(path), content))
        wxLogError(_("Cannot write the file list \"%s\"."), path);
}

} // namespace

int DataRecordParser::QueryHtmlFromWatch(const MovieRecList& list, wxArrayString& rows,
                                         const wxString& thumbRoot, int viewType)
{
    std::string paths; // the lines of the file list in UTF-8
    int count = 0;
    // Room for every row at once: growing the array copies each row already in it.
    rows.Alloc(rows.GetCount() + list.GetCount());
    const AlbumRowStyle rowStyle(thumbRoot, m_style_movie.width, m_style_movie.height,
                                 m_style_movie.number, m_style_movie.text_width);
    for (const MovieRec* rec : list) {
        const MovieRec& r = *rec;
        AppendUtf8(paths, r[MovieRec::MOVIE_PATH]);
        paths += "\r\n";
        rows.Add(wxEmptyString);
        if (viewType == VIEW_THUMBNAIL) {
            // Swapped into place: a copy of every row would cost as much as building it.
            wxString row = BuildRow(
                rowStyle, r[MovieRec::MOVIE_NAME], FilePath::GetFileName(r[MovieRec::MOVIE_PATH]),
                rowStyle.ScoreText(r[MovieRec::SCORE]), ParseLength(r[MovieRec::MOVIE_LENGTH]),
                ParseSize(r[MovieRec::MOVIE_SIZE]), r[MovieRec::COMMENT1],
                ParseFileDate(r[MovieRec::LAST_DATE]));
            rows.Last().swap(row);
        }
        ++count;
    }
    WriteFileList(FileListPath(thumbRoot), paths);
    return count;
}

int DataRecordParser::WriteAlbumFileList(const AlbumRecords& records, const wxString& thumbRoot)
{
    std::string paths;
    size_t bytes = 0; // room for the whole list at once: growing it would copy it
    for (size_t row = 0; row < records.size(); ++row)
        bytes += records.Utf8Length(row, AlbumRecords::MOVIE_PATH) + 2;
    paths.reserve(bytes);
    std::string path;
    for (size_t row = 0; row < records.size(); ++row) {
        path.clear();
        records.AppendUtf8(row, AlbumRecords::MOVIE_PATH, path);
        AppendFileNameBytes(paths, path);
        paths += "\r\n";
    }
    WriteFileList(FileListPath(thumbRoot), paths);
    return static_cast<int>(records.size());
}

AlbumRowMaker::AlbumRowMaker(const wxString& thumbRoot, int viewType)
    : m_style(std::make_unique<const AlbumRowStyle>(
          thumbRoot, DataRecordParser::m_style_movie.width, DataRecordParser::m_style_movie.height,
          DataRecordParser::m_style_movie.number, DataRecordParser::m_style_movie.text_width)),
      m_view_type(viewType)
{
}

AlbumRowMaker::~AlbumRowMaker() = default;

wxString AlbumRowMaker::Row(const AlbumRecords& records, size_t row) const
{
    if (m_view_type != DataRecordParser::VIEW_THUMBNAIL || row >= records.size())
        return wxString();
    using F = AlbumRecords;
    return BuildRow(*m_style, records.Text(row, F::MOVIE_NAME),
                    FilePath::GetFileName(records.Text(row, F::MOVIE_PATH)),
                    m_style->ScoreText(records.Text(row, F::SCORE)),
                    DataRecordParser::ParseLength(records.Text(row, F::MOVIE_LENGTH)),
                    DataRecordParser::ParseSize(records.Text(row, F::MOVIE_SIZE)),
                    records.Text(row, F::COMMENT1),
                    DataRecordParser::ParseFileDate(records.Text(row, F::LAST_DATE)));
}

void AlbumRowMaker::AllRows(const AlbumRecords& records, wxArrayString& rows) const
{
    rows.Alloc(rows.GetCount() + records.size());
    for (size_t row = 0; row < records.size(); ++row)
        rows.Add(Row(records, row));
}

int DataRecordParser::SetMoviePathsFromMovieTable(const MovieRecList& list, wxArrayString& paths)
{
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
        if (index-- == 0) {
            rec = *candidate;
            return 0;
        }
    }
    return -1;
}

wxString DataRecordParser::GetPropertyTextFromMovieDataRecord(const MovieRec& rec)
{
    return wxString::Format(
        _("Path: %s\nLength: %s (%s)\nSize: %s (%s)\nLastDate: %s\nVideo: %s\nAudio: %s\n"
          "ViewCount: %s\n (ViewDate: %s)\n%s"),
        rec[MovieRec::MOVIE_PATH], ParseLength(rec[MovieRec::MOVIE_LENGTH]),
        rec[MovieRec::MOVIE_LENGTH], ParseSize(rec[MovieRec::MOVIE_SIZE]),
        rec[MovieRec::MOVIE_SIZE], rec[MovieRec::LAST_DATE], rec[MovieRec::VIDEO],
        rec[MovieRec::AUDIO], rec[MovieRec::VIEW_COUNT], rec[MovieRec::VIEW_DATE],
        rec[MovieRec::SPARE_21]);
}
