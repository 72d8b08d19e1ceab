// One album tab: the folder it shows and the movie path of each of its rows.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class BrowserTabDataItem {
public:
    explicit BrowserTabDataItem(const wxString& folder = wxEmptyString) : m_folder(folder) {}

    const wxString& GetFolderPath() const { return m_folder; }
    void SetFolderPath(const wxString& path) { m_folder = path; }
    // The item's own array: element i is the MOVIE_PATH of row i; callers fill it in place.
    wxArrayString* GetMoviePathStrings() { return &m_movie_paths; }
    // Element index, or an empty text when index is not below the count (-1 is past it).
    wxString GetMoviePath(size_t index) const;

private:
    wxString m_folder;
    wxArrayString m_movie_paths;
};
