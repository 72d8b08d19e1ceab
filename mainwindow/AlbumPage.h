// An album page: the HTML list box that shows one folder's album rows.
#pragma once

#include <wx/htmllbox.h>

#include <map>
#include <vector>

class AlbumPage : public wxSimpleHtmlListBox {
public:
    // An empty page (sunken border, single selection, window name "simpleHtmlListBox");
    // its rows come with Set once it has its place, so that they are laid out once, at
    // the page's own width.
    AlbumPage(wxWindow* parent, wxWindowID id);

    void SetString(unsigned int row, const wxString& text) override;

protected:
    // The scroll range from the first row's height. Every album row is about as high as
    // its thumbnail strip, and measuring a row reads all its images: the framework's own
    // estimate measures thirty rows of every new album.
    wxCoord EstimateTotalHeight() const override;

    // A row's height, laid out once for each width of the page. The framework lays a row
    // out afresh at each measure, and measures the shown rows again at every size event,
    // scroll bar change and repaint.
    wxCoord OnMeasureItem(size_t row) const override;

    // The ways the rows change: each forgets the heights.
    int DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                      wxClientDataType type) override;
    void DoClear() override;
    void DoDeleteOneItem(unsigned int row) override;

private:
    // Per client width, the rows' heights; 0: not measured yet.
    mutable std::map<int, std::vector<wxCoord>> m_heights;
};
