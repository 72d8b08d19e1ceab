// One album tab's data.
#include "BrowserTabDataItem.h"

#include "AlbumRecords.h"

void BrowserTabDataItem::SetAlbumRecords(std::shared_ptr<const AlbumRecords> records)
{
    // Paths from earlier records or texts are dropped, and the new records answer until
    // GetMoviePathStrings turns them into the array.
    m_movie_paths.Clear();
    m_records = std::move(records);
}

wxArrayString* BrowserTabDataItem::GetMoviePathStrings()
{
    // Only the first call after SetAlbumRecords copies; later calls find m_records null and return
    // the array as callers left it.
    if (m_records) {
        m_movie_paths.Clear();
        m_movie_paths.Alloc(m_records->size());
        for (size_t row = 0; row < m_records->size(); ++row)
            m_movie_paths.Add(m_records->Text(row, AlbumRecords::MOVIE_PATH));
        m_records.reset();
    }
    return &m_movie_paths;
}

wxString BrowserTabDataItem::GetMoviePath(size_t index) const
{
    if (m_records)
        return m_records->Text(index, AlbumRecords::MOVIE_PATH);
    if (index >= m_movie_paths.GetCount())
        return wxString();
    return m_movie_paths[index];
}

int BrowserTabDataItem::FindMoviePath(const wxString& path) const
{
    if (m_records)
        return m_records->FindPath(path);
    // The match is case-sensitive, and no match gives wxNOT_FOUND, which is -1.
    return m_movie_paths.Index(path, true);
}
