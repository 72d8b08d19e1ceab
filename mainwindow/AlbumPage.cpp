// An album page.
#include "AlbumPage.h"

namespace {

// The widths whose heights are kept: the page with and without its scroll bar, and the
// widths of a sash being moved.
const size_t kKeptWidths = 4;

} // namespace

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

wxCoord AlbumPage::OnMeasureItem(size_t row) const
{
    // The images have their size in the row's markup: the height depends only on the
    // row's text and the width it is laid out at.
    const int width = GetClientSize().x;
    auto found = m_heights.find(width);
    if (found == m_heights.end()) {
        if (m_heights.size() >= kKeptWidths)
            m_heights.clear();
        found = m_heights.emplace(width, std::vector<wxCoord>()).first;
    }
    std::vector<wxCoord>& heights = found->second;
    if (heights.size() != GetItemCount())
        heights.assign(GetItemCount(), 0);
    if (row >= heights.size())
        return wxSimpleHtmlListBox::OnMeasureItem(row);
    if (heights[row] == 0)
        heights[row] = wxSimpleHtmlListBox::OnMeasureItem(row);
    return heights[row];
}

int AlbumPage::DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos,
                             void** clientData, wxClientDataType type)
{
    m_heights.clear();
    return wxSimpleHtmlListBox::DoInsertItems(items, pos, clientData, type);
}

void AlbumPage::DoClear()
{
    m_heights.clear();
    wxSimpleHtmlListBox::DoClear();
}

void AlbumPage::DoDeleteOneItem(unsigned int row)
{
    m_heights.clear();
    wxSimpleHtmlListBox::DoDeleteOneItem(row);
}

void AlbumPage::SetString(unsigned int row, const wxString& text)
{
    for (auto& width : m_heights) {
        if (row < width.second.size())
            width.second[row] = 0;
    }
    wxSimpleHtmlListBox::SetString(row, text);
}
