// The about window: the product logo, name, running version with build, and the maker's notice.
#pragma once

#include <wx/frame.h>

class AppVersion;
class wxButton;
class wxStaticText;

class frmAbout : public wxFrame {
    wxDECLARE_DYNAMIC_CLASS(frmAbout);
    wxDECLARE_EVENT_TABLE();

public:
    frmAbout();
    // version is the main window's version object, borrowed and read once here.
    frmAbout(wxWindow* parent, AppVersion* version, wxWindowID id, const wxString& caption,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(450, 300),
             long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    ~frmAbout() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(450, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    void Init();
    void CreateControls();

    // "&Close": hides the window.
    void OnOkClick(wxCommandEvent& event);

    // "about_logo.png" from the working folder when it exists; the null bitmap otherwise.
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    wxStaticText* m_product_label;
    wxStaticText* m_version_label;
    wxButton* m_close_button;
    AppVersion* m_app_version;
};
