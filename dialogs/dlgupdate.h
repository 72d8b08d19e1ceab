// The update dialog: running and newest version and build, the server's messages with
// a Details button each, and "Execute auto update" when the newest build differs.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxButton;
class wxFlexGridSizer;
class wxStaticBox;
class wxStaticText;

class dlgUpdate : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(dlgUpdate);
    wxDECLARE_EVENT_TABLE();

public:
    dlgUpdate();
    dlgUpdate(wxWindow* parent, wxWindowID id, const wxString& caption,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
              long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER |
                  wxTAB_TRAVERSAL);
    ~dlgUpdate() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER |
                    wxTAB_TRAVERSAL);

    void Init();
    void CreateControls();

    // The newest build's files: download address i and server name i.
    void setLatestBuildInfo(wxArrayString urls, wxArrayString names);
    // Shows the versions and builds and one row per message; message i's Details
    // button opens address i and is hidden when there is none.
    void setMessages(wxString curVersion, wxString curBuild, wxString latestVersion,
                     wxString latestBuild, wxArrayString messages, wxArrayString urls);

    void OnButtonWebClick(wxCommandEvent& event);
    void OnButtonPatchrunnerClick(wxCommandEvent& event);

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    // Control ids.
    static constexpr int ID_BUTTON_PATCHRUNNER = 10051;
    static constexpr int ID_BUTTON_WEB = 10100;

    wxStaticBox* m_message_box;
    wxFlexGridSizer* m_message_table;
    wxStaticText* m_current_version_label;
    wxStaticText* m_current_build_label;
    wxStaticText* m_latest_version_label;
    wxStaticText* m_latest_build_label;
    wxButton* m_patchrunner_button;
    wxButton* m_close_button;

    wxArrayString m_message_urls;
    wxArrayString m_build_urls;
    wxArrayString m_build_names;
};
