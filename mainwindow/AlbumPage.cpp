// An album page.
#include "AlbumPage.h"

#include "AlbumRecords.h"
#include "DataRecordParser.h"
#include "StillScrollbars.h"

#include <wx/dcclient.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/html/winpars.h>

namespace {

// The widths whose heights are kept: the page with and without its scroll bar, and the
// widths of a sash being moved.
const size_t kKeptWidths = 4;

} // namespace

// Lays rows out as the list box does, with the same fonts and DC, but blocks their
// images: measuring a row then reads no image file.
class AlbumPage::Measurer : public wxHtmlWindowInterface {
public:
    explicit Measurer(wxWindow* window) : m_window(window), m_dc(window), m_parser(this)
    {
        m_parser.SetDC(&m_dc);
        m_parser.SetFS(&m_fs);
        m_parser.SetStandardFonts();
    }

    wxCoord Height(const wxString& markup, int width)
    {
        std::unique_ptr<wxHtmlContainerCell> cell(
            static_cast<wxHtmlContainerCell*>(m_parser.Parse(markup)));
        if (!cell)
            return 0;
        cell->Layout(width);
        return cell->GetHeight() + cell->GetDescent() + 4;
    }

    void SetHTMLWindowTitle(const wxString&) override {}
    void OnHTMLLinkClicked(const wxHtmlLinkInfo&) override {}
    wxHtmlOpeningStatus OnHTMLOpeningURL(wxHtmlURLType type, const wxString&,
                                         wxString*) const override
    {
        return type == wxHTML_URL_IMAGE ? wxHTML_BLOCK : wxHTML_OPEN;
    }
    wxPoint HTMLCoordsToWindow(wxHtmlCell*, const wxPoint& pos) const override { return pos; }
    wxWindow* GetHTMLWindow() override { return m_window; }
    wxColour GetHTMLBackgroundColour() const override { return m_window->GetBackgroundColour(); }
    void SetHTMLBackgroundColour(const wxColour&) override {}
    void SetHTMLBackgroundImage(const wxBitmapBundle&) override {}
    void SetHTMLStatusText(const wxString&) override {}
    wxCursor GetHTMLCursor(HTMLCursor) const override { return wxCursor(); }

private:
    wxWindow* m_window;
    wxClientDC m_dc;
    wxFileSystem m_fs;
    wxHtmlWinParser m_parser;
};

AlbumPage::AlbumPage(wxWindow* parent, wxWindowID id)
    : wxSimpleHtmlListBox(parent, id, wxDefaultPosition, wxDefaultSize, wxArrayString(),
                          wxBORDER_SUNKEN, wxDefaultValidator, "simpleHtmlListBox")
{
    // Fading scroll bars would redraw the shown rows at the screen's frame rate for two
    // seconds after every click and scroll.
    platform::UseStillScrollbars(GetHandle());
}

AlbumPage::~AlbumPage() = default;

void AlbumPage::SetRecords(std::shared_ptr<const AlbumRecords> records,
                           std::shared_ptr<const AlbumRowMaker> maker)
{
    m_heights.clear();
    if (!IsEmpty() && !m_records)
        wxSimpleHtmlListBox::DoClear();
    m_records = std::move(records);
    m_maker = std::move(maker);
    // Sets the row count and forgets the rows laid out before; formats nothing yet.
    SetItemCount(m_records ? m_records->size() : 0);
    RefreshAll();
}

unsigned int AlbumPage::GetCount() const
{
    if (m_records)
        return static_cast<unsigned int>(m_records->size());
    return wxSimpleHtmlListBox::GetCount();
}

wxString AlbumPage::GetString(unsigned int row) const
{
    if (m_records)
        return OnGetItem(row);
    return wxSimpleHtmlListBox::GetString(row);
}

wxString AlbumPage::OnGetItem(size_t row) const
{
    if (m_records)
        return m_maker ? m_maker->Row(*m_records, row) : wxString();
    return wxSimpleHtmlListBox::OnGetItem(row);
}

void AlbumPage::InitEvent(wxCommandEvent& event, int row)
{
    if (!m_records) {
        wxSimpleHtmlListBox::InitEvent(event, row);
        return;
    }
    event.SetString(OnGetItem(row));
    wxHtmlListBox::InitEvent(event, row);
}

void AlbumPage::UseTexts()
{
    if (!m_records)
        return;
    wxArrayString rows;
    if (m_maker)
        m_maker->AllRows(*m_records, rows);
    m_records.reset();
    m_maker.reset();
    Set(rows);
}

wxCoord AlbumPage::EstimateTotalHeight() const
{
    const size_t rows = GetRowCount();
    return rows == 0 ? 0 : static_cast<wxCoord>(OnGetRowHeight(0) * rows);
}

wxCoord AlbumPage::MeasureRowWithoutImages(size_t row) const
{
    if (!m_measurer)
        m_measurer = std::make_unique<Measurer>(const_cast<AlbumPage*>(this));
    return m_measurer->Height(OnGetItemMarkup(row), GetClientSize().x - 2 * GetMargins().x);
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
    if (heights.size() != GetCount())
        heights.assign(GetCount(), 0);
    if (row >= heights.size())
        return MeasureRowWithoutImages(row);
    if (heights[row] == 0)
        heights[row] = MeasureRowWithoutImages(row);
    return heights[row];
}

int AlbumPage::DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos,
                             void** clientData, wxClientDataType type)
{
    m_heights.clear();
    UseTexts();
    return wxSimpleHtmlListBox::DoInsertItems(items, pos, clientData, type);
}

void AlbumPage::DoClear()
{
    m_heights.clear();
    m_records.reset();
    m_maker.reset();
    wxSimpleHtmlListBox::DoClear();
}

void AlbumPage::DoDeleteOneItem(unsigned int row)
{
    m_heights.clear();
    UseTexts();
    wxSimpleHtmlListBox::DoDeleteOneItem(row);
}

void AlbumPage::SetString(unsigned int row, const wxString& text)
{
    UseTexts();
    for (auto& width : m_heights) {
        if (row < width.second.size())
            width.second[row] = 0;
    }
    wxSimpleHtmlListBox::SetString(row, text);
}
