// One catalogued media file: the MOVIE columns plus the thumbnail style it is drawn with.
#pragma once

#include <wx/list.h>
#include <wx/string.h>

class MovieRec {
public:
    // Positions of the texts; 0 to 21 are the MOVIE columns in table order.
    enum Field {
        MOVIE_ID,
        MOVIE_NAME,
        MOVIE_PATH,
        MOVIE_LENGTH,
        MOVIE_SIZE,
        LAST_DATE,
        FILE_DATE,
        REGIST_DATE,
        SCORE,
        VIEW_COUNT,
        VIEW_DATE,
        CONTAINER,
        VIDEO,
        AUDIO,
        SPARE_14,
        SPARE_15,
        SPARE_16,
        SPARE_17,
        COMMENT1,
        SPARE_19,
        SPARE_20,
        SPARE_21,
        STYLE_DIR, // full path of the thumbnail folder of the current style; not a column
        SPARE_TEXT, // nothing sets or reads it
        FIELD_COUNT
    };
    static const int COLUMN_COUNT = 22;

    wxString& operator[](int field) { return m_field[field]; }
    const wxString& operator[](int field) const { return m_field[field]; }

    // Number of thumbnail images of the style in STYLE_DIR; 0 in records read from the store.
    int m_count = 0;

    // True when the record's last thumbnail image exists:
    // STYLE_DIR/<first two fingerprint digits>/<fingerprint>_<count as %02d>.jpg
    bool IsSucceesCreateThumb() const;

    // The path IsSucceesCreateThumb looks at.
    wxString LastThumbPath() const;

private:
    wxString m_field[FIELD_COUNT];
};

static_assert(MovieRec::COLUMN_COUNT == 22 && MovieRec::FIELD_COUNT == 24,
              "the 22 MOVIE columns, then the style folder and the spare text");
static_assert(MovieRec::MOVIE_PATH == 2 && MovieRec::AUDIO == 13 && MovieRec::COMMENT1 == 18 &&
                  MovieRec::STYLE_DIR == MovieRec::COLUMN_COUNT,
              "the fields keep the MOVIE table's column order");

// The store's result list: it owns its records, so clearing it or removing a record
// releases the record.
WX_DECLARE_LIST(MovieRec, MovieRecListBase);
class MovieRecList : public MovieRecListBase {
public:
    MovieRecList() { DeleteContents(true); }
    MovieRecList(const MovieRecList&) = delete;
    MovieRecList& operator=(const MovieRecList&) = delete;
};

// The record of exactly path in list, or null: a query for a file's path as a folder
// also gives the files whose names begin with its whole name ("a.avi.mp4" for "a.avi").
const MovieRec* RecordOfPath(const MovieRecList& list, const wxString& path);
