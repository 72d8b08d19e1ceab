// The update dialog.
#include "dlgupdate.h"

#include "AutoUpdate.h"
#include "MessageBox.h"
#include "UpdateHooks.h"
#include "UpdateSettings.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(dlgUpdate, wxDialog);

// ID_BUTTON_WEB here covers the first Details button; setMessages also binds the id of every
// Details button at run time.
wxBEGIN_EVENT_TABLE(dlgUpdate, wxDialog)
    EVT_BUTTON(dlgUpdate::ID_BUTTON_PATCHRUNNER, dlgUpdate::OnButtonPatchrunnerClick)
    EVT_BUTTON(dlgUpdate::ID_BUTTON_WEB, dlgUpdate::OnButtonWebClick)
wxEND_EVENT_TABLE()

dlgUpdate::dlgUpdate() { Init(); }

dlgUpdate::dlgUpdate(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                     const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
    // Moving to (50, 50) after Create overrides the centring that Create did.
    Move(50, 50);
}

dlgUpdate::~dlgUpdate() = default;

bool dlgUpdate::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size, long style)
{
    // Set before Create so that command events from the controls stop at this dialog and are not
    // passed up to the parent.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    // Gives the dialog the sizer's minimum size, so it fits its controls.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

// The pointers start null because the default constructor creates no window; they are set only by
// CreateControls.
void dlgUpdate::Init()
{
    m_message_box = nullptr;
    m_message_table = nullptr;
    m_current_version_label = nullptr;
    m_current_build_label = nullptr;
    m_latest_version_label = nullptr;
    m_latest_build_label = nullptr;
    m_patchrunner_button = nullptr;
    m_close_button = nullptr;
}

void dlgUpdate::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    // The message group starts empty; setMessages fills it with rows.
    wxStaticBoxSizer* messages = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    m_message_box = messages->GetStaticBox();
    top->Add(messages, 0, wxGROW | wxALL, 5);
    // Two columns, a message and its Details button, with one row per message; column 0 grows, so
    // the texts take any extra width.
    m_message_table = new wxFlexGridSizer(0, 2, 0, 0);
    m_message_table->AddGrowableCol(0);
    messages->Add(m_message_table, 1, wxGROW | wxALL, 5);

    top->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    wxBoxSizer* current = new wxBoxSizer(wxHORIZONTAL);
    top->Add(current, 0, wxALIGN_LEFT | wxALL, 5);
    current->Add(new wxStaticText(this, wxID_STATIC, _("Current version")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_current_version_label = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    current->Add(m_current_version_label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    current->Add(new wxStaticText(this, wxID_STATIC, _("build")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_current_build_label = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    current->Add(m_current_build_label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxBoxSizer* latest = new wxBoxSizer(wxHORIZONTAL);
    top->Add(latest, 0, wxALIGN_LEFT | wxALL, 5);
    latest->Add(new wxStaticText(this, wxID_STATIC, _("Latest version")), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_latest_version_label = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    latest->Add(m_latest_version_label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    latest->Add(new wxStaticText(this, wxID_STATIC, _("build")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                5);
    m_latest_build_label = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    latest->Add(m_latest_build_label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_patchrunner_button = new wxButton(this, ID_BUTTON_PATCHRUNNER, _("Execute auto update"),
                                        wxDefaultPosition, wxSize(-1, 30));
    m_patchrunner_button->SetBackgroundColour(wxColour(255, 128, 64));
    latest->Add(m_patchrunner_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_close_button = new wxButton(this, wxID_OK, _("Close"));
    top->Add(m_close_button, 0, wxALIGN_RIGHT | wxALL, 5);
}

// Stored as given; both arrays go to AutoUpdate together when the button is pressed, so index i in
// one matches index i in the other.
void dlgUpdate::setLatestBuildInfo(wxArrayString urls, wxArrayString names)
{
    m_build_urls = urls;
    m_build_names = names;
}

// Meant to be called once after Create: each call adds new rows and binds ids again, and does not
// replace the earlier rows.
void dlgUpdate::setMessages(wxString curVersion, wxString curBuild, wxString latestVersion,
                            wxString latestBuild, wxArrayString messages, wxArrayString urls)
{
    m_current_version_label->SetLabel(curVersion);
    m_current_build_label->SetLabel(curBuild);
    m_latest_version_label->SetLabel(latestVersion);
    m_latest_build_label->SetLabel(latestBuild);

    // Compared as text: version "1.2" build "15" against "1.2" build "16" shows the button, and
    // equal texts hide it.
    m_patchrunner_button->Show(curVersion != latestVersion || curBuild != latestBuild);

    m_message_urls = urls;
    // The message texts take the button's background colour, so the read-only boxes look like
    // labels.
    const wxColour face = m_close_button->GetBackgroundColour();
    for (size_t i = 0; i < messages.size(); ++i) {
        wxTextCtrl* text =
            new wxTextCtrl(m_message_box, wxID_ANY, messages[i], wxDefaultPosition, wxSize(580, 44),
                           wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH | wxBORDER_STATIC);
        text->SetBackgroundColour(face);
        m_message_table->Add(text, 1, wxGROW | wxALL, 5);

        // Example: message 2 gets id 10100 + 2 = 10102, which OnButtonWebClick maps back to index
        // 2.
        const int id = ID_BUTTON_WEB + static_cast<int>(i);
        wxButton* details = new wxButton(m_message_box, id, _("Details"));
        Bind(wxEVT_BUTTON, &dlgUpdate::OnButtonWebClick, this, id);
        // Shown only when urls has a non-empty entry at index i; a shorter urls array hides the
        // remaining buttons.
        details->Show(i < urls.size() && !urls[i].empty());
        m_message_table->Add(details, 0, wxALIGN_CENTER | wxALL, 5);
    }

    // Fits the dialog again to include the rows just added.
    GetSizer()->SetSizeHints(this);
    Layout();
}

void dlgUpdate::OnButtonWebClick(wxCommandEvent& event)
{
    // Any id outside the Details range does nothing, so an index never reads past m_message_urls.
    const int i = event.GetId() - ID_BUTTON_WEB;
    if (i < 0 || static_cast<size_t>(i) >= m_message_urls.size())
        return;
    // Only web pages are opened: an address from the server never starts a program.
    const wxString address = m_message_urls[i];
    if (IsWebAddress(address))
        CurrentUpdateHooks().openBrowser(address);
}

void dlgUpdate::OnButtonPatchrunnerClick(wxCommandEvent& event)
{
    // Any answer but Yes, including closing the box, cancels; a test hook can answer through
    // ShowMessageBox.
    if (ShowMessageBox(_("Execute auto update?"), _("Execute auto update"),
                       wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // A temporary AutoUpdate is given the stored build addresses and names; Run receives this
    // dialog.
    AutoUpdate(m_build_urls, m_build_names).Run(this);
}

// No resources are kept: both methods return null.
wxBitmap dlgUpdate::GetBitmapResource(const wxString& name) { return wxNullBitmap; }

wxIcon dlgUpdate::GetIconResource(const wxString& name) { return wxNullIcon; }

bool dlgUpdate::ShowToolTips() { return true; }
