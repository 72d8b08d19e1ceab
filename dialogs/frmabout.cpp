// The about window.
#include "frmabout.h"

#include "AppVersion.h"
#include "ClipfolioIcon.h"

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {
// The logo's side in pixels: the control is given this size, and a PNG of any other size is scaled
// to it.
constexpr int LogoSide = 128;
}

wxIMPLEMENT_DYNAMIC_CLASS(frmAbout, wxFrame);

wxBEGIN_EVENT_TABLE(frmAbout, wxFrame)
    EVT_BUTTON(wxID_OK, frmAbout::OnOkClick)
wxEND_EVENT_TABLE()

frmAbout::frmAbout() { Init(); }

// Create builds the controls first, so m_close_button and m_version_label exist here; a null
// version leaves the label's placeholder text.
frmAbout::frmAbout(wxWindow* parent, AppVersion* version, wxWindowID id, const wxString& caption,
                   const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
    // The frame takes the button's background colour, so it looks like a dialog face.
    SetBackgroundColour(m_close_button->GetBackgroundColour());
    m_app_version = version;
    if (m_app_version)
        m_version_label->SetLabel(m_app_version->GetString() + "  build " +
                                  m_app_version->GetBuildString());
    // Laid out again because the new version text changes the label's width.
    Layout();
}

frmAbout::~frmAbout() = default;

bool frmAbout::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                      const wxSize& size, long style)
{
    if (!wxFrame::Create(parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    Centre(wxBOTH);
    // Skipped without a message when the icon file is missing or unreadable.
    SetClipfolioIcon(this);
    return true;
}

void frmAbout::Init()
{
    m_product_label = nullptr;
    m_version_label = nullptr;
    m_close_button = nullptr;
    m_app_version = nullptr;
}

void frmAbout::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    wxStaticBoxSizer* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    top->Add(box, 0, wxGROW | wxALL, 5);
    wxWindow* boxWindow = box->GetStaticBox();
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    box->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    wxStaticBitmap* logo =
        new wxStaticBitmap(boxWindow, wxID_STATIC, GetBitmapResource("about_logo.png"),
                           wxDefaultPosition, wxSize(LogoSide, LogoSide), 0);
    row->Add(logo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_product_label = new wxStaticText(boxWindow, wxID_STATIC, _("Reelkeep Ver."));
    row->Add(m_product_label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_version_label = new wxStaticText(boxWindow, wxID_STATIC, _("Version"));
    row->Add(m_version_label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    top->Add(new wxStaticText(this, wxID_STATIC, _("Copyright (C) Orvanta. All rights reserved.")),
             0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_close_button = new wxButton(this, wxID_OK, _("&Close"));
    top->Add(m_close_button, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    top->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// Hide keeps the frame alive, so it can be shown again without being rebuilt.
void frmAbout::OnOkClick(wxCommandEvent& event) { Hide(); }

wxBitmap frmAbout::GetBitmapResource(const wxString& name)
{
    // Only this one name is served, and only from the working folder; any other name, or a missing
    // file, gives a null bitmap.
    if (name != "about_logo.png" || !wxFileExists(name))
        return wxNullBitmap;
    // Silences the log, so a broken PNG shows no message box and only leaves the logo empty.
    wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(name, wxBITMAP_TYPE_PNG) || !image.IsOk())
        return wxNullBitmap;
    // Example: a 256x256 PNG is scaled down to 128x128, and a 128x128 one is kept as it is.
    if (image.GetWidth() != LogoSide || image.GetHeight() != LogoSide)
        image.Rescale(LogoSide, LogoSide, wxIMAGE_QUALITY_HIGH);
    return wxBitmap(image);
}

wxIcon frmAbout::GetIconResource(const wxString& name) { return wxNullIcon; }

bool frmAbout::ShowToolTips() { return true; }
