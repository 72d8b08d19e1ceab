// The small window that says "Wait a moment, please." while the update downloads run.
#pragma once

#include <wx/frame.h>

class wxButton;

class frmWait : public wxFrame {
    wxDECLARE_DYNAMIC_CLASS(frmWait);
    wxDECLARE_EVENT_TABLE();

public:
    frmWait();
    frmWait(wxWindow* parent, wxWindowID id, const wxString& caption,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
            long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    ~frmWait() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    void Init();
    void CreateControls();

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    // Hidden; it gives the window the dialog face colour.
    wxButton* m_hidden_button;
};
