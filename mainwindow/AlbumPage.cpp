// An album page.
#include "AlbumPage.h"

AlbumPage::AlbumPage(wxWindow* parent, wxWindowID id)
    : wxSimpleHtmlListBox(parent, id, wxDefaultPosition, wxDefaultSize, wxArrayString(),
                          wxBORDER_SUNKEN, wxDefaultValidator, "simpleHtmlListBox")
{
}

wxCoord AlbumPage::EstimateTotalHeight() const
{
    const size_t rows = GetRowCount();
    return rows == 0 ? 0 : static_cast<wxCoord>(OnGetRowHeight(0) * rows);
}
