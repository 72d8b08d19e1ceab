// One album tab's data.
#include "BrowserTabDataItem.h"

wxString BrowserTabDataItem::GetMoviePath(size_t index) const
{
    if (index >= m_movie_paths.GetCount())
        return wxString();
    return m_movie_paths[index];
}
