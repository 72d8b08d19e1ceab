// MovieRec's thumbnail test and its owning result list.
#include "MovieRec.h"
#include "ThumbLayout.h"

#include <wx/filefn.h>
#include <wx/listimpl.cpp>

WX_DEFINE_LIST(MovieRecListBase);

wxString MovieRec::LastThumbPath() const
{
    return ThumbLayout::ImagePath(m_field[STYLE_DIR], m_field[MOVIE_NAME], m_count);
}

bool MovieRec::IsSucceesCreateThumb() const { return wxFileExists(LastThumbPath()); }
