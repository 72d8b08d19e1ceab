// MovieRec's thumbnail test and its owning result list.
#include "MovieRec.h"
#include "FilePath.h"

#include <wx/filefn.h>
#include <wx/listimpl.cpp>

// This expands the list class's method bodies for MovieRec pointers.
WX_DEFINE_LIST(MovieRecListBase);

wxString MovieRec::LastThumbPath() const
{
    // For example, name "abc" with a count of 7 gives "abc_07.jpg" inside the sub folder "ab" of
    // the style folder.
    const wxString image = m_field[MOVIE_NAME] + "_" + wxString::Format("%02d", m_count) + ".jpg";
    const wxString subFolder = FilePath::Combine(m_field[STYLE_DIR], image.Left(2));
    return FilePath::Combine(subFolder, image);
}

bool MovieRec::IsSucceesCreateThumb() const
{
    // Creation counts as successful only when the last numbered thumbnail exists.
    return wxFileExists(LastThumbPath());
}
