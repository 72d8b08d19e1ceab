// The records of one album query as the album page needs them: the few columns a row
// shows, kept in UTF-8 in one block, so that a page of 100,000 movies stays small and
// its rows are formatted only when they are shown.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

class AlbumRecords {
public:
    // The columns kept, each the text of the MOVIE column of the same name.
    enum Field {
        MOVIE_NAME,
        MOVIE_PATH,
        MOVIE_LENGTH,
        MOVIE_SIZE,
        LAST_DATE,
        SCORE,
        COMMENT1,
        FIELD_COUNT
    };

    size_t size() const { return m_starts.size() / FIELD_COUNT; }
    bool empty() const { return m_starts.empty(); }

    // The text of a field; an empty text when row is past the end.
    wxString Text(size_t row, Field field) const;
    // The UTF-8 bytes of a field.
    std::string Utf8(size_t row, Field field) const;
    // Their number.
    size_t Utf8Length(size_t row, Field field) const;
    // Appends them to out without a copy of their own.
    void AppendUtf8(size_t row, Field field, std::string& out) const;
    // The first row whose MOVIE_PATH is exactly path, or -1.
    int FindPath(const wxString& path) const;

    // Appends a row from the column texts in Field order (null for NULL). A text that is
    // not UTF-8 is kept empty, as the store reads such texts into records.
    void Add(const char* const* values, const size_t* lengths);
    // Keeps only the rows whose flag is true, in their order.
    void KeepRows(const std::vector<bool>& keep);
    void Clear();

private:
    // The fields of every row, one after the other, in blocks that are never moved: one
    // growing text would copy everything read so far each time it doubles, into fresh
    // memory, which on a large album costs more than the query itself.
    std::vector<std::string> m_blocks;
    std::vector<uint32_t> m_row_blocks; // the block of each row
    std::vector<uint32_t> m_starts; // FIELD_COUNT starts a row in its block; a field ends
                                    // where the next begins
    std::vector<uint32_t> m_ends; // the end of each row's last field

    void Range(size_t row, Field field, size_t* start, size_t* end) const;
    const std::string& BlockOf(size_t row) const { return m_blocks[m_row_blocks[row]]; }
};
