// The compact records of an album query.
#include "AlbumRecords.h"

#include <algorithm>
#include <cstring>

namespace {

// A block reserves at least 1 MiB; a row larger than that gets a block of its own size.
const size_t kBlockBytes = 1 << 20;

bool IsAscii(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    }
    return true;
}

bool IsUtf8(const char* text, size_t length)
{
    // A zero-length text is ASCII and never reaches FromUTF8, whose empty result therefore means
    // the bytes are not UTF-8.
    return IsAscii(text, length) || !wxString::FromUTF8(text, length).empty();
}

} // namespace

void AlbumRecords::Range(size_t row, Field field, size_t* start, size_t* end) const
{
    // Fields are stored row after row: row 2's SCORE (5) starts at m_starts[2*7+5] = m_starts[19]
    // and ends at m_starts[20]; COMMENT1, the last field, ends at m_ends[2].
    const size_t at = row * FIELD_COUNT + field;
    *start = m_starts[at];
    *end = field + 1 < FIELD_COUNT ? m_starts[at + 1] : m_ends[row];
}

wxString AlbumRecords::Text(size_t row, Field field) const
{
    // Range does no bounds check, so each accessor tests row first.
    if (row >= size())
        return wxString();
    size_t start, end;
    Range(row, field, &start, &end);
    return wxString::FromUTF8(BlockOf(row).data() + start, end - start);
}

std::string AlbumRecords::Utf8(size_t row, Field field) const
{
    if (row >= size())
        return std::string();
    size_t start, end;
    Range(row, field, &start, &end);
    return BlockOf(row).substr(start, end - start);
}

size_t AlbumRecords::Utf8Length(size_t row, Field field) const
{
    if (row >= size())
        return 0;
    size_t start, end;
    Range(row, field, &start, &end);
    return end - start;
}

void AlbumRecords::AppendUtf8(size_t row, Field field, std::string& out) const
{
    if (row >= size())
        return;
    size_t start, end;
    Range(row, field, &start, &end);
    // Appends straight from the block, with no temporary string.
    out.append(BlockOf(row), start, end - start);
}

int AlbumRecords::FindPath(const wxString& path) const
{
    const wxScopedCharBuffer utf8 = path.utf8_str();
    const size_t length = utf8.length();
    for (size_t row = 0; row < size(); ++row) {
        size_t start, end;
        Range(row, MOVIE_PATH, &start, &end);
        // Compares UTF-8 bytes, length first, so no row is converted to wxString; the search is
        // linear over all rows.
        if (end - start == length &&
            std::memcmp(BlockOf(row).data() + start, utf8.data(), length) == 0)
            return static_cast<int>(row);
    }
    return -1;
}

void AlbumRecords::Add(const char* const* values, const size_t* lengths)
{
    bool kept[FIELD_COUNT];
    size_t rowBytes = 0;
    for (int field = 0; field < FIELD_COUNT; ++field) {
        // A null or non-UTF-8 value counts as zero bytes, so its start equals the next field's
        // start and it reads back empty.
        kept[field] = values[field] && IsUtf8(values[field], lengths[field]);
        rowBytes += kept[field] ? lengths[field] : 0;
    }
    // A row lies in one block; a new block when it does not fit into the last one.
    if (m_blocks.empty() || m_blocks.back().size() + rowBytes > m_blocks.back().capacity()) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(std::max(kBlockBytes, rowBytes));
    }
    std::string& block = m_blocks.back();
    // The row's block and field starts are recorded as the bytes are appended, so each start is
    // the block's size at that moment.
    m_row_blocks.push_back(static_cast<uint32_t>(m_blocks.size() - 1));
    for (int field = 0; field < FIELD_COUNT; ++field) {
        m_starts.push_back(static_cast<uint32_t>(block.size()));
        if (kept[field])
            block.append(values[field], lengths[field]);
    }
    m_ends.push_back(static_cast<uint32_t>(block.size()));
}

void AlbumRecords::KeepRows(const std::vector<bool>& keep)
{
    AlbumRecords kept;
    // Rows past the end of keep count as not kept.
    for (size_t row = 0; row < size() && row < keep.size(); ++row) {
        if (!keep[row])
            continue;
        const char* values[FIELD_COUNT];
        size_t lengths[FIELD_COUNT];
        for (int field = 0; field < FIELD_COUNT; ++field) {
            size_t start, end;
            Range(row, static_cast<Field>(field), &start, &end);
            values[field] = BlockOf(row).data() + start;
            lengths[field] = end - start;
        }
        // Values point into this object's blocks while kept grows its own, and each field is
        // already UTF-8 or empty, so re-adding leaves the texts unchanged.
        kept.Add(values, lengths);
    }
    *this = std::move(kept);
}

void AlbumRecords::Clear()
{
    // All four vectors are cleared together, since size() and BlockOf rely on them matching.
    m_blocks.clear();
    m_row_blocks.clear();
    m_starts.clear();
    m_ends.clear();
}
