// One album tab: the folder it shows and the movie path of each of its rows.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>

class AlbumRecords;

class BrowserTabDataItem {
public:
    explicit BrowserTabDataItem(const wxString& folder = wxEmptyString) : m_folder(folder) {}

    const wxString& GetFolderPath() const { return m_folder; }
    void SetFolderPath(const wxString& path) { m_folder = path; }
    // The rows' movie paths are those of the album's records, shared with its page.
    void SetAlbumRecords(std::shared_ptr<const AlbumRecords> records);
    // The item's own array: element i is the MOVIE_PATH of row i; callers fill it in place.
    // Asking for it turns records set before into this array.
    wxArrayString* GetMoviePathStrings();
    // The path of row index, or an empty text when index is not below the count (-1 is
    // past it).
    wxString GetMoviePath(size_t index) const;
    // The first row whose path is exactly path; -1 when none is.
    int FindMoviePath(const wxString& path) const;

private:
    wxString m_folder;
    std::shared_ptr<const AlbumRecords> m_records; // null: the paths are in m_movie_paths
    wxArrayString m_movie_paths;
};
