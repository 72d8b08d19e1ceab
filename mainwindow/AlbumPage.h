// An album page: the HTML list box that shows one folder's album rows.
#pragma once

#include <wx/htmllbox.h>

#include <map>
#include <memory>
#include <vector>

class AlbumRecords;
class AlbumRowMaker;

// A virtual list: the page holds the album's compact records and makes a row's HTML only
// when the row is measured or drawn, so only the rows on screen are ever formatted and
// only their images read. Rows given as texts (Set, Append) are kept as the framework's
// list box keeps them; they replace the records until records are set again.
class AlbumPage : public wxSimpleHtmlListBox {
public:
    // An empty page (sunken border, single selection, window name "simpleHtmlListBox");
    // its rows come once it has its place, so that they are laid out at its own width.
    AlbumPage(wxWindow* parent, wxWindowID id);
    ~AlbumPage() override;

    // Shows these records, each row made by maker when it comes into view.
    void SetRecords(std::shared_ptr<const AlbumRecords> records,
                    std::shared_ptr<const AlbumRowMaker> maker);
    // The records shown; null while the rows are texts.
    const AlbumRecords* GetRecords() const { return m_records.get(); }

    unsigned int GetCount() const override;
    wxString GetString(unsigned int row) const override;
    void SetString(unsigned int row, const wxString& text) override;

    // A row's height laid out without its images, at the page's width; the same height as
    // with them, since every image has its size in the row's markup.
    wxCoord MeasureRowWithoutImages(size_t row) const;

protected:
    wxString OnGetItem(size_t row) const override;
    // A row's selection event, with the row's text as the framework's list box sends it.
    void InitEvent(wxCommandEvent& event, int row) override;

    // The scroll range from the first row's height. Every album row is about as high as
    // its thumbnail strip: the framework's own estimate measures thirty rows.
    wxCoord EstimateTotalHeight() const override;

    // A row's height, laid out once for each width of the page and without its images.
    // The framework lays a row out afresh at each measure, and measures the shown rows
    // again at every size event, scroll bar change and repaint.
    wxCoord OnMeasureItem(size_t row) const override;

    // The ways text rows change: each forgets the heights and the records.
    int DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                      wxClientDataType type) override;
    void DoClear() override;
    void DoDeleteOneItem(unsigned int row) override;

private:
    class Measurer;

    // Turns records into text rows, for the rare change of a single row.
    void UseTexts();

    std::shared_ptr<const AlbumRecords> m_records;
    std::shared_ptr<const AlbumRowMaker> m_maker;
    // Per client width, the rows' heights; 0: not measured yet.
    mutable std::map<int, std::vector<wxCoord>> m_heights;
    mutable std::unique_ptr<Measurer> m_measurer;
};
