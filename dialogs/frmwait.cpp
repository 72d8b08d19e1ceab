// The wait window of the automatic update.
#include "frmwait.h"

#include "ClipfolioIcon.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {
constexpr int HiddenButtonId = 10060;
}

// Registers frmWait for creation by class name; that path uses the default constructor, which
// leaves the window uncreated until Create is called.
wxIMPLEMENT_DYNAMIC_CLASS(frmWait, wxFrame);

wxBEGIN_EVENT_TABLE(frmWait, wxFrame)
wxEND_EVENT_TABLE()

frmWait::frmWait() { Init(); }

frmWait::frmWait(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                 const wxSize& size, long style)
{
    // Init runs first, so m_hidden_button is null rather than indeterminate if Create fails before
    // CreateControls.
    Init();
    Create(parent, id, caption, pos, size, style);
}

frmWait::~frmWait() = default;

bool frmWait::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                     const wxSize& size, long style)
{
    if (!wxFrame::Create(parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    // SetSizeHints fits the frame to the sizer's minimum, so the text row decides the window's
    // size, not the 400 by 300 default.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    // This dereferences m_hidden_button, so CreateControls must already have run; the line is
    // reached only when wxFrame::Create succeeded.
    SetBackgroundColour(m_hidden_button->GetBackgroundColour());
    SetClipfolioIcon(this);
    return true;
}

void frmWait::Init() { m_hidden_button = nullptr; }

void frmWait::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Wait a moment, please.")), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_hidden_button = new wxButton(this, HiddenButtonId, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxBORDER_NONE);
    // A hidden item takes no room in the row, so only the text and its borders show.
    m_hidden_button->Show(false);
    row->Add(m_hidden_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    top->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

wxBitmap frmWait::GetBitmapResource(const wxString& name) { return wxNullBitmap; }

wxIcon frmWait::GetIconResource(const wxString& name) { return wxNullIcon; }

bool frmWait::ShowToolTips() { return true; }
