// The album renderer: the texts of a catalogue record as the album and the property
// panel show them, the HTML rows of the album page and the album's file list.
#pragma once

#include "MovieRec.h"
#include "ThumbStyle.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>

class AlbumRecords;
struct AlbumRowStyle;

class DataRecordParser {
public:
    // The album's view type; only thumbnail rows exist, every other value gives empty rows.
    enum VIEW_TYPE { VIEW_THUMBNAIL = 1 };

    // The thumbnail style of every album row, set from the settings at start-up.
    static ThumbStyle m_style_movie;

    // "2010-05-03 12:00:00" gives "2010-05-03": the text before its first blank.
    static wxString ParseFileDate(const wxString& dateTime);
    // Whole seconds as "%02d:%02d:%02d"; a negative length keeps its sign in every
    // part, so the store's unknown length "-1" gives "00:00:-1".
    static wxString ParseLength(const wxString& seconds);
    // A byte count cut by its number of digits into Byte, KB, MB or GB with two
    // decimals (powers of 1000, cut, not rounded); "-1" and more than 12 digits give "".
    static wxString ParseSize(const wxString& bytes);
    // One translated "*" per point up to 5; with placeholders the rest as "+".
    static wxString ParseScore(const wxString& score, bool placeholders);

    // The most characters of a comment that a row shows; a longer comment shows its
    // beginning and "...". The page draws every letter of a row at each repaint, so a
    // comment of a million letters made the page take seconds for a search.
    static constexpr size_t kRowCommentLength = 2000;

    // One album row without line breaks. Every text is HTML-escaped and the images are
    // file:// addresses of the thumbnail layout under thumbRoot, one per number. Each
    // address begins with platform::FileUrl of any folder above the images plus "/",
    // so a page beside that folder can turn them into relative addresses by cutting it.
    static wxString makeHtmlRow(const wxString& thumbRoot, const wxString& movieName,
                                const wxString& fileName, const wxString& score,
                                const wxString& length, const wxString& size,
                                const wxString& comment, int width, int height, int number,
                                const wxString& date);

    // Appends one row per record to rows (empty rows unless viewType is VIEW_THUMBNAIL)
    // and replaces "files-utf8.txt" beside the thumbnail root with the records' paths.
    // Returns the number of records.
    static int QueryHtmlFromWatch(const MovieRecList& list, wxArrayString& rows,
                                  const wxString& thumbRoot, int viewType);
    // Replaces "files-utf8.txt" beside the thumbnail root with the records' paths, as
    // QueryHtmlFromWatch does for a result list. Returns the number of records.
    static int WriteAlbumFileList(const AlbumRecords& records, const wxString& thumbRoot);
    // The path of "files-utf8.txt" for a thumbnail root: in the root's parent folder.
    static wxString FileListPath(const wxString& thumbRoot);

    // Clears paths, then adds every record's MOVIE_PATH in list order; returns the count.
    static int SetMoviePathsFromMovieTable(const MovieRecList& list, wxArrayString& paths);
    // Copies the record at index into rec and returns 0; -1 (rec untouched) when the
    // index is outside the list.
    static int GetMovieDataRecordFromMovieTable(const MovieRecList& list, MovieRec& rec, int index);
    // The multi-line property text of the selected file.
    static wxString GetPropertyTextFromMovieDataRecord(const MovieRec& rec);

    DataRecordParser() = delete;
};

// The album rows of compact records, made one at a time as a page shows them: the same
// text that QueryHtmlFromWatch makes for the same record, in the thumbnail style of the
// moment it is made.
class AlbumRowMaker {
public:
    AlbumRowMaker(const wxString& thumbRoot, int viewType);
    ~AlbumRowMaker();
    AlbumRowMaker(const AlbumRowMaker&) = delete;
    AlbumRowMaker& operator=(const AlbumRowMaker&) = delete;

    // The row of one record; empty unless the view type is VIEW_THUMBNAIL.
    wxString Row(const AlbumRecords& records, size_t row) const;
    // Appends the row of every record (for the exported page, which lists them all).
    void AllRows(const AlbumRecords& records, wxArrayString& rows) const;

private:
    std::unique_ptr<const AlbumRowStyle> m_style;
    int m_view_type;
};
