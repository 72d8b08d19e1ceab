// MovieRec's thumbnail test, its owning result list and the record of one path in it.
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

const MovieRec* RecordOfPath(const MovieRecList& list, const wxString& path)
{
    for (const MovieRec* rec : list) {
        if ((*rec)[MovieRec::MOVIE_PATH] == path)
            return rec;
    }
    return nullptr;
}
