// The settings window: its pages and controls, its saved values and the buttons that
// move values between the two.
#include "frmconfig.h"

#include "Choosers.h"
#include "ClipfolioIcon.h"
#include "DbAccessor.h"
#include "ExtensionList.h"
#include "MediaTypes.h"
#include "MessageBox.h"
#include "ProgramValues.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/gdicmn.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(frmConfig, wxFrame);

wxBEGIN_EVENT_TABLE(frmConfig, wxFrame)
    EVT_CLOSE(frmConfig::OnCloseWindow)
    EVT_BUTTON(ID_BUTTON_PLAYER1_PATH, frmConfig::OnButtonPathClick)
    EVT_BUTTON(ID_BUTTON_PLAYER2_PATH, frmConfig::OnButtonPathClick)
    EVT_BUTTON(ID_BUTTON_PLAYER3_PATH, frmConfig::OnButtonPathClick)
    EVT_BUTTON(ID_BUTTON_PLAYER4_PATH, frmConfig::OnButtonPathClick)
    EVT_BUTTON(ID_BUTTON_MOVIE_INIT, frmConfig::OnButtonMovieInitClick)
    EVT_BUTTON(ID_BUTTON_MOVIE_INIT2, frmConfig::OnButtonMovieInit2Click)
    EVT_BUTTON(ID_BUTTON_VIEWER1_PATH, frmConfig::OnButtonPathClick)
    EVT_BUTTON(ID_BUTTON_VIEWER2_PATH, frmConfig::OnButtonPathClick)
    EVT_BUTTON(ID_BUTTON_VIEWER3_PATH, frmConfig::OnButtonPathClick)
    EVT_BUTTON(ID_BUTTON_VIEWER4_PATH, frmConfig::OnButtonPathClick)
    EVT_BUTTON(ID_BUTTON_IMAGE_INIT, frmConfig::OnButtonImageInitClick)
    EVT_BUTTON(ID_BUTTON_GUI_SETTING_INIT, frmConfig::OnButtonGuiSettingInitClick)
    EVT_BUTTON(ID_BUTTON_SETTING_INFO_DIR, frmConfig::OnButtonSettingInfoDirClick)
    EVT_BUTTON(ID_BUTTON_SETTING_INIT, frmConfig::OnButtonSettingInitClick)
    EVT_BUTTON(ID_BUTTON_VIEW_COUNT_RESET, frmConfig::OnButtonViewCountResetClick)
    EVT_BUTTON(wxID_APPLY, frmConfig::OnApplyClick)
    EVT_BUTTON(wxID_CANCEL, frmConfig::OnCancelClick)
    EVT_BUTTON(wxID_OK, frmConfig::OnOkClick)
wxEND_EVENT_TABLE()

namespace {

// Spacing in pixels used around nearly every control and row. It is also the padding between each
// group and the page edge, except for the rows that pass 0.
const int kBorder = 5;
// Width of the narrow "..." chooser buttons. They are built with wxBU_EXACTFIT, so the button does
// not grow to the platform's default button width.
const int kChooserButtonWidth = 24;
// Smallest width for the number boxes on the Settings page. CreateControls raises it when the font
// needs more room for four digits.
const int kNumberBoxWidth = 36;
// Starting width of the notebook. Height is left to the sizer (-1), and SetSizeHints in Create
// turns the result into the frame's minimum size.
const int kNotebookWidth = 600;

// Asks DefaultThumbNumForScreenWidth for the thumbnail count, based only on the width of the
// primary display at the moment of the call. A later change of screen is not seen, because
// SetUpValues calls this once.
wxString PrimaryScreenDefaultThumbNum()
{
    return DefaultThumbNumForScreenWidth(wxGetDisplaySize().GetWidth());
}

// Every notebook page is a panel with a sunken border and tab traversal, so Tab moves between its
// controls.
wxPanel* NewPage(wxNotebook* notebook, wxWindowID id)
{
    return new wxPanel(notebook, id, wxDefaultPosition, wxDefaultSize,
                       wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
}

// The key is passed through wxGetTranslation. With no catalogue entry, wx shows the key text
// itself, so keys such as "*description" may appear literally.
wxStaticText* NewLabel(wxWindow* parent, const wxString& key)
{
    return new wxStaticText(parent, wxID_STATIC, wxGetTranslation(key));
}

// A row with the buttons aligned to the right.
wxBoxSizer* RightAlignedRow(wxBoxSizer* pageSizer)
{
    // The row is added to the page sizer before the caller fills it, so it lands below everything
    // added so far. The sizer owns the row from here on.
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(row, 0, wxALIGN_RIGHT | wxALL, kBorder);
    return row;
}

} // namespace

// The default constructor never calls Create, so no controls exist and every control pointer stays
// null from Init. Only SetUpValues runs.
frmConfig::frmConfig()
{
    Init();
    SetUpValues();
}

// Init runs before Create so every control pointer is null while CreateControls builds them.
// SetUpValues runs last, after the window exists.
frmConfig::frmConfig(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                     const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
    SetUpValues();
}

frmConfig::~frmConfig() = default;

// Stored once per window. OnButtonGuiSettingInitClick and ReadConfig both use this value rather
// than a fixed default.
void frmConfig::SetUpValues() { m_default_thumb_num = PrimaryScreenDefaultThumbNum(); }

// Returns true in every case, whatever wxFrame::Create reports.
bool frmConfig::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size, long style)
{
    wxFrame::Create(parent, id, caption, pos, size, style);
    CreateControls();
    // Gives the frame a minimum size equal to what the notebook and button row need, so it cannot
    // be shrunk below its content.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // Needs CreateControls to have run, since the OK button is only created there. The frame takes
    // the button face colour so the area around the notebook matches the buttons.
    SetBackgroundColour(m_ok_button->GetBackgroundColour());
    SetClipfolioIcon(this);
    return true;
}

// Resets every control pointer to null. m_db has its own initializer, and m_saved is
// default-constructed.
void frmConfig::Init()
{
    m_outer_sizer = nullptr;
    m_main_sizer = nullptr;
    m_button_sizer = nullptr;
    m_notebook = nullptr;
    m_image_panel = nullptr;
    // Both arrays are sized by kProgramSettingCount. Each slot is filled by AddProgramGroup for
    // the table entry of the same index.
    for (int i = 0; i < kProgramSettingCount; ++i) {
        m_program_path_text[i] = nullptr;
        m_program_list_text[i] = nullptr;
    }
    m_movie_ext_text = nullptr;
    m_movie_thru_check = nullptr;
    m_manage_image_check = nullptr;
    m_image_ext_text = nullptr;
    m_image_thru_check = nullptr;
    m_thumb_width_text = nullptr;
    m_thumb_height_text = nullptr;
    m_thumb_num_text = nullptr;
    m_text_width_text = nullptr;
    m_setting_info_dir_text = nullptr;
    m_use_view_counter_check = nullptr;
    m_view_count_reset_button = nullptr;
    m_apply_button = nullptr;
    m_cancel_button = nullptr;
    m_ok_button = nullptr;
}

// Controls are parented to the static box, not the page, as a wxStaticBoxSizer expects. Storing
// each box at the table index lets every later loop reach entry i's controls as
// m_program_path_text[i] and m_program_list_text[i].
void frmConfig::AddProgramGroup(wxWindow* page, wxBoxSizer* pageSizer, int index)
{
    const ProgramSetting& program = kProgramSettings[index];
    wxStaticBox* box = new wxStaticBox(page, wxID_ANY, wxGetTranslation(program.title));
    wxStaticBoxSizer* group = new wxStaticBoxSizer(box, wxVERTICAL);
    pageSizer->Add(group, 0, wxGROW | wxLEFT | wxRIGHT | wxTOP, kBorder);

    wxBoxSizer* pathRow = new wxBoxSizer(wxHORIZONTAL);
    group->Add(pathRow, 0, wxGROW | wxALL, 0);
    pathRow->Add(NewLabel(box, "Path"), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_program_path_text[index] = new wxTextCtrl(box, program.pathId, wxEmptyString);
    pathRow->Add(m_program_path_text[index], 1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    wxButton* chooser =
        new wxButton(box, program.chooserId, wxGetTranslation("..."), wxDefaultPosition,
                     wxSize(kChooserButtonWidth, -1), wxBU_EXACTFIT);
    pathRow->Add(chooser, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);

    wxBoxSizer* extRow = new wxBoxSizer(wxHORIZONTAL);
    group->Add(extRow, 0, wxGROW | wxALL, 0);
    wxStaticText* extLabel = NewLabel(box, "Target Ext");
    extRow->Add(extLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_program_list_text[index] = new wxTextCtrl(box, program.listId, wxEmptyString);
    extRow->Add(m_program_list_text[index], 1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    // A program with no list still gets a list box, so m_program_list_text[index] is never null
    // after this. The box and its label are only hidden, and the other loops skip it by testing
    // program.list.
    if (!program.list) {
        extLabel->Show(false);
        m_program_list_text[index]->Show(false);
    }
}

// Layout nests as outer sizer, main sizer, then the notebook sizer above the frame's
// Apply/Cancel/OK row. Pages are added in the order Movie, Image, Settings; the code that removes
// the Image page relies on that order.
void frmConfig::CreateControls()
{
    m_outer_sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_outer_sizer);
    m_main_sizer = new wxBoxSizer(wxVERTICAL);
    m_outer_sizer->Add(m_main_sizer, 1, wxGROW | wxALL, 0);

    wxBoxSizer* notebookSizer = new wxBoxSizer(wxVERTICAL);
    m_main_sizer->Add(notebookSizer, 1, wxGROW | wxALL, kBorder);
    m_notebook = new wxNotebook(this, ID_NOTEBOOK, wxDefaultPosition, wxSize(kNotebookWidth, -1),
                                wxBK_DEFAULT);
    notebookSizer->Add(m_notebook, 1, wxGROW | wxALL, kBorder);

    // Movie: the four players and the movie extensions.
    wxPanel* moviePage = NewPage(m_notebook, ID_PANEL_MOVIE);
    wxBoxSizer* movieSizer = new wxBoxSizer(wxVERTICAL);
    moviePage->SetSizer(movieSizer);
    // Players appear in table order. Only entries of kind Player get a group here; viewers go on
    // the Image page.
    for (int i = 0; i < kProgramSettingCount; ++i)
        if (kProgramSettings[i].kind == ProgramKind::Player)
            AddProgramGroup(moviePage, movieSizer, i);
    movieSizer->Add(NewLabel(moviePage, "Input Media's Ext filter"), 0,
                    wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, kBorder);
    movieSizer->Add(NewLabel(moviePage, "*description"), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP,
                    kBorder);
    m_movie_ext_text = new wxTextCtrl(moviePage, ID_TEXTCTRL_MOVIE_EXT_FILTER, wxEmptyString,
                                      wxDefaultPosition, wxSize(-1, 60), wxTE_MULTILINE);
    movieSizer->Add(m_movie_ext_text, 0, wxGROW | wxALL, kBorder);
    // Created unchecked and hidden.
    m_movie_thru_check =
        new wxCheckBox(moviePage, ID_CHECKBOX_MOVIE_THRU_EXT, wxGetTranslation("Thru Ext filter"));
    m_movie_thru_check->SetValue(false);
    m_movie_thru_check->Show(false);
    movieSizer->Add(m_movie_thru_check, 0, wxALIGN_LEFT | wxALL, kBorder);
    wxBoxSizer* movieButtons = RightAlignedRow(movieSizer);
    movieButtons->Add(new wxButton(moviePage, ID_BUTTON_MOVIE_INIT, wxGetTranslation("Initialize")),
                      0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    movieButtons->Add(
        new wxButton(moviePage, ID_BUTTON_MOVIE_INIT2, wxGetTranslation("Initialize 2")), 0,
        wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_notebook->AddPage(moviePage, wxGetTranslation("Movie"));

    // Image: the viewers and the image extensions; removed from the notebook below.
    m_image_panel = NewPage(m_notebook, ID_PANEL_IMAGE);
    // Hidden from the start so the page never flashes before it is removed from the notebook at
    // the end.
    m_image_panel->Show(false);
    wxBoxSizer* imageSizer = new wxBoxSizer(wxVERTICAL);
    m_image_panel->SetSizer(imageSizer);
    wxBoxSizer* manageRow = new wxBoxSizer(wxHORIZONTAL);
    imageSizer->Add(manageRow, 0, wxALIGN_LEFT | wxALL, kBorder);
    // The check sits on the page that is later removed. Its value therefore changes only through
    // ShowSavedValues and OnButtonImageInitClick.
    m_manage_image_check = new wxCheckBox(m_image_panel, ID_CHECKBOX_MANAGE_IMAGE,
                                          wxGetTranslation("Do you manage images in Clipfolio?"));
    manageRow->Add(m_manage_image_check, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    for (int i = 0; i < kProgramSettingCount; ++i)
        if (kProgramSettings[i].kind == ProgramKind::Viewer)
            AddProgramGroup(m_image_panel, imageSizer, i);
    imageSizer->Add(NewLabel(m_image_panel, "Input Media's Ext filter"), 0,
                    wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, kBorder);
    imageSizer->Add(NewLabel(m_image_panel, "*description"), 0,
                    wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, kBorder);
    m_image_ext_text = new wxTextCtrl(m_image_panel, ID_TEXTCTRL_IMAGE_EXT_FILTER, wxEmptyString,
                                      wxDefaultPosition, wxSize(-1, 60), wxTE_MULTILINE);
    imageSizer->Add(m_image_ext_text, 0, wxGROW | wxALL, kBorder);
    m_image_thru_check = new wxCheckBox(m_image_panel, ID_CHECKBOX_IMAGE_THRU_EXT,
                                        wxGetTranslation("Thru Ext filter"));
    m_image_thru_check->SetValue(false);
    m_image_thru_check->Show(false);
    imageSizer->Add(m_image_thru_check, 0, wxALIGN_LEFT | wxALL, kBorder);
    wxBoxSizer* imageButtons = RightAlignedRow(imageSizer);
    imageButtons->Add(
        new wxButton(m_image_panel, ID_BUTTON_IMAGE_INIT, wxGetTranslation("Initialize")), 0,
        wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_notebook->AddPage(m_image_panel, wxGetTranslation("Image"));

    // Settings: thumbnail style, setting-information folder, view counter.
    wxPanel* settingsPage = NewPage(m_notebook, ID_PANEL_SETTINGS);
    wxBoxSizer* settingsSizer = new wxBoxSizer(wxVERTICAL);
    settingsPage->SetSizer(settingsSizer);

    wxStaticBox* uiBox =
        new wxStaticBox(settingsPage, wxID_ANY, wxGetTranslation("User Interface"));
    wxStaticBoxSizer* uiGroup = new wxStaticBoxSizer(uiBox, wxHORIZONTAL);
    settingsSizer->Add(uiGroup, 0, wxGROW | wxLEFT | wxRIGHT | wxTOP, kBorder);
    wxBoxSizer* uiColumn = new wxBoxSizer(wxVERTICAL);
    uiGroup->Add(uiColumn, 1, wxGROW | wxALL, 0);
    uiColumn->Add(NewLabel(uiBox, "Note) need to recreate all thumbnails"), 0, wxALIGN_LEFT | wxALL,
                  kBorder);
    // Three rows of label and control: thumbnail size, number of thumbnails, text width.
    wxFlexGridSizer* grid = new wxFlexGridSizer(3, 2, 0, 0);
    uiColumn->Add(grid, 0, wxALIGN_LEFT | wxALL, 0);
    // 36 pixels, or what four digits need where text boxes have wider margins (GTK).
    wxTextCtrl* probe = new wxTextCtrl(uiBox, wxID_ANY);
    // GetSizeFromTextSize adds the control's own margins to the text width. For example, if "0000"
    // needs 40 pixels with margins, the boxes become max(36, 40) = 40 wide.
    const int fourDigits = probe->GetSizeFromTextSize(probe->GetTextExtent("0000")).GetWidth();
    // The probe exists only for this measurement and is destroyed at once, so it never enters a
    // sizer.
    probe->Destroy();
    const wxSize numberSize(std::max(kNumberBoxWidth, fourDigits), -1);
    grid->Add(NewLabel(uiBox, "Size of Thumbnail"), 0,
              wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    wxBoxSizer* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(sizeRow, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 0);
    m_thumb_width_text = new wxTextCtrl(uiBox, ID_TEXTCTRL_THUMB_WIDTH, wxEmptyString,
                                        wxDefaultPosition, numberSize);
    sizeRow->Add(m_thumb_width_text, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    // The multiplication sign between the width and height boxes.
    sizeRow->Add(NewLabel(uiBox, wxString(L"\u00d7")), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_thumb_height_text = new wxTextCtrl(uiBox, ID_TEXTCTRL_THUMB_HEIGHT, wxEmptyString,
                                         wxDefaultPosition, numberSize);
    sizeRow->Add(m_thumb_height_text, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    grid->Add(NewLabel(uiBox, "Number of Thumbnails"), 0,
              wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_thumb_num_text =
        new wxTextCtrl(uiBox, ID_TEXTCTRL_THUMB_NUM, wxEmptyString, wxDefaultPosition, numberSize);
    grid->Add(m_thumb_num_text, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    grid->Add(NewLabel(uiBox, "text width"), 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL,
              kBorder);
    m_text_width_text =
        new wxTextCtrl(uiBox, ID_TEXTCTRL_TEXT_WIDTH, wxEmptyString, wxDefaultPosition, numberSize);
    grid->Add(m_text_width_text, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    // Resets only the four boxes in the group above, through OnButtonGuiSettingInitClick.
    RightAlignedRow(settingsSizer)
        ->Add(
            new wxButton(settingsPage, ID_BUTTON_GUI_SETTING_INIT, wxGetTranslation("Initialize")),
            0, wxALIGN_CENTER_VERTICAL | wxALL, 0);

    wxStaticBox* dirBox =
        new wxStaticBox(settingsPage, wxID_ANY, wxGetTranslation("Setting Information Directory"));
    wxStaticBoxSizer* dirGroup = new wxStaticBoxSizer(dirBox, wxHORIZONTAL);
    settingsSizer->Add(dirGroup, 0, wxGROW | wxLEFT | wxRIGHT | wxTOP, kBorder);
    m_setting_info_dir_text = new wxTextCtrl(dirBox, ID_TEXTCTRL_SETTING_INFO_DIR, wxEmptyString);
    dirGroup->Add(m_setting_info_dir_text, 1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    dirGroup->Add(new wxButton(dirBox, ID_BUTTON_SETTING_INFO_DIR, wxGetTranslation("..."),
                               wxDefaultPosition, wxSize(kChooserButtonWidth, -1), wxBU_EXACTFIT),
                  0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    RightAlignedRow(settingsSizer)
        ->Add(new wxButton(settingsPage, ID_BUTTON_SETTING_INIT, wxGetTranslation("Initialize")), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 0);

    wxStaticBox* viewBox =
        new wxStaticBox(settingsPage, wxID_ANY, wxGetTranslation("Reset View Count Data"));
    wxStaticBoxSizer* viewGroup = new wxStaticBoxSizer(viewBox, wxHORIZONTAL);
    settingsSizer->Add(viewGroup, 0, wxGROW | wxALL, kBorder);
    m_use_view_counter_check =
        new wxCheckBox(viewBox, ID_CHECKBOX_USE_VIEW_COUNTER, wxGetTranslation("Use view counter"));
    m_use_view_counter_check->SetValue(false);
    viewGroup->Add(m_use_view_counter_check, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    // A 5 by 5 empty spacer between the check box and the reset button.
    viewGroup->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_view_count_reset_button =
        new wxButton(viewBox, ID_BUTTON_VIEW_COUNT_RESET, wxGetTranslation("Reset view count"));
    viewGroup->Add(m_view_count_reset_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    // ShowToolTips always returns true, so both tooltips are always set.
    if (ShowToolTips()) {
        m_use_view_counter_check->SetToolTip(wxGetTranslation("Use view counter"));
        m_view_count_reset_button->SetToolTip(wxGetTranslation("Reset all view count"));
    }
    m_notebook->AddPage(settingsPage, wxGetTranslation("Settings"));

    // The button row belongs to the frame itself.
    m_button_sizer = new wxBoxSizer(wxHORIZONTAL);
    m_main_sizer->Add(m_button_sizer, 0, wxALIGN_RIGHT | wxALL, kBorder);
    m_apply_button = new wxButton(this, wxID_APPLY, wxGetTranslation("Apply"));
    m_button_sizer->Add(m_apply_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_cancel_button = new wxButton(this, wxID_CANCEL, wxGetTranslation("Cancel"));
    m_button_sizer->Add(m_cancel_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_ok_button = new wxButton(this, wxID_OK, wxGetTranslation("OK"));
    m_button_sizer->Add(m_ok_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);

    // The image page is kept, with all its controls, but the user never reaches it.
    m_manage_image_check->SetValue(false);
    // Index 1 is the Image page because it was added second. RemovePage detaches it without
    // deleting the panel, so its controls stay valid for the loops that walk every table entry.
    // Reordering the pages would make this remove a different page.
    m_notebook->RemovePage(1);
    // After removal the panel is still a child of the notebook, so it is hidden to keep it from
    // drawing.
    m_image_panel->Show(false);
}

// Constant true; CreateControls consults it before adding tooltips.
bool frmConfig::ShowToolTips() { return true; }

wxBitmap frmConfig::GetBitmapResource(const wxString& name) { return wxNullBitmap; }

wxIcon frmConfig::GetIconResource(const wxString& name) { return wxNullIcon; }

// --- Saved values --------------------------------------------------------------------

void frmConfig::ReadConfig(wxConfigBase* config)
{
    // Read receives the screen-based thumbnail number from SetUpValues and MyDocumentAlbum along
    // with the store. The setting-information folder is then created before the controls show the
    // loaded values.
    m_saved.Read(config, m_default_thumb_num, MyDocumentAlbum);
    CreateFolderWithParents(m_saved.m_setting_info_dir);
    ShowSavedValues();
}

// Only m_saved is written. Edits in the controls that were not applied are not stored.
void frmConfig::WriteConfig(wxConfigBase* config) { m_saved.Write(config); }

// Needs CreateControls to have run, since it dereferences every control pointer. List boxes are
// filled only for table entries that have a list member.
void frmConfig::ShowSavedValues()
{
    for (int i = 0; i < kProgramSettingCount; ++i) {
        const ProgramSetting& program = kProgramSettings[i];
        // Each table entry holds pointers to members of ConfigValues, so one loop reads a
        // different member per program.
        m_program_path_text[i]->SetValue(m_saved.*program.path);
        if (program.list)
            m_program_list_text[i]->SetValue(JoinExtensionList(m_saved.*program.list));
    }
    m_movie_ext_text->SetValue(JoinExtensionList(m_saved.m_movie_exts));
    m_image_ext_text->SetValue(JoinExtensionList(m_saved.m_image_exts));
    m_setting_info_dir_text->SetValue(m_saved.m_setting_info_dir);
    m_thumb_width_text->SetValue(m_saved.m_thumb_width);
    m_thumb_height_text->SetValue(m_saved.m_thumb_height);
    m_thumb_num_text->SetValue(m_saved.m_thumb_num);
    m_text_width_text->SetValue(m_saved.m_text_width);
    m_manage_image_check->SetValue(m_saved.m_manage_image);
    m_use_view_counter_check->SetValue(m_saved.m_use_view_counter);
}

wxString frmConfig::GetThumbDir()
{
    // The folder is created on every call, so callers get a path that exists when creation
    // succeeds.
    const wxString dir = ThumbDirOf(m_saved.m_setting_info_dir);
    CreateFolderWithParents(dir);
    return dir;
}

// Decided from the applied lists in m_saved, not from the text boxes. Unapplied edits do not
// change the result.
int frmConfig::GetMediaTypeFromPath(const wxString& path) const
{
    return MediaTypeOfPath(path, m_saved.m_movie_exts, m_saved.m_image_exts);
}

// Like the media type, this reads only m_saved.
wxString frmConfig::GetMediaPlayerPath(const wxString& path) const
{
    return MediaProgramOfPath(path, m_saved);
}

// The list pointer is dereferenced, so callers must pass a non-null list.
bool frmConfig::IsExistInExtArray(const wxArrayString* list, wxString ext)
{
    return ExtensionListHas(*list, ext);
}

// Returns whatever ParseExtensionList returns for the text.
int frmConfig::CsvText2ExtArray(const wxString& text, wxArrayString* list)
{
    return ParseExtensionList(text, list);
}

wxString frmConfig::ExtArray2CsvText(const wxArrayString* list) { return JoinExtensionList(*list); }

// --- Apply, OK, Cancel and the view-count reset ----------------------------------------

void frmConfig::OnApplyClick(wxCommandEvent& event)
{
    // Copies every control into m_saved. Paths are stored as typed; list text is parsed into the
    // member the table entry points at.
    for (int i = 0; i < kProgramSettingCount; ++i) {
        const ProgramSetting& program = kProgramSettings[i];
        m_saved.*program.path = m_program_path_text[i]->GetValue();
        if (program.list)
            ParseExtensionList(m_program_list_text[i]->GetValue(), &(m_saved.*program.list));
    }
    ParseExtensionList(m_movie_ext_text->GetValue(), &m_saved.m_movie_exts);
    ParseExtensionList(m_image_ext_text->GetValue(), &m_saved.m_image_exts);

    // An empty folder text stands for the default catalogue folder.
    wxString dir = m_setting_info_dir_text->GetValue();
    // If MyDocumentAlbum is also empty, the empty text passes on unchanged. When the default is
    // used, it is written back to the box so the user sees it.
    if (dir.empty() && !MyDocumentAlbum.empty()) {
        dir = MyDocumentAlbum;
        m_setting_info_dir_text->SetValue(dir);
    }
    // When the folder cannot be created, the previous saved folder is kept and the box still shows
    // the rejected text. Every other value is still applied.
    if (CreateFolderWithParents(dir))
        m_saved.m_setting_info_dir = dir;
    else
        ShowMessageBox(wxGetTranslation("Cannot Create Dir"), wxGetTranslation("ERROR"),
                       wxOK | wxICON_ERROR);

    // Compared before the assignments below. Doing the assignments first would make the texts
    // always equal and the note would never show. Text width is not part of the check.
    if (m_thumb_width_text->GetValue() != m_saved.m_thumb_width ||
        m_thumb_height_text->GetValue() != m_saved.m_thumb_height ||
        m_thumb_num_text->GetValue() != m_saved.m_thumb_num) {
        ShowMessageBox(wxGetTranslation("Note) need to recreate all thumbnails"),
                       wxGetTranslation("Message"), wxOK | wxICON_EXCLAMATION);
    }
    m_saved.m_thumb_width = m_thumb_width_text->GetValue();
    m_saved.m_thumb_height = m_thumb_height_text->GetValue();
    m_saved.m_thumb_num = m_thumb_num_text->GetValue();
    m_saved.m_text_width = m_text_width_text->GetValue();

    // Both flags are read straight from the check boxes, including the one on the removed Image
    // page.
    m_saved.m_manage_image = m_manage_image_check->GetValue();
    m_saved.m_use_view_counter = m_use_view_counter_check->GetValue();
}

// Hides even if Apply showed an error, since OnApplyClick returns nothing to stop it.
void frmConfig::OnOkClick(wxCommandEvent& event)
{
    OnApplyClick(event);
    Hide();
}

// Puts the saved values back into the controls before hiding, so the next showing drops this
// session's unapplied edits.
void frmConfig::OnCancelClick(wxCommandEvent& event)
{
    ShowSavedValues();
    Hide();
}

void frmConfig::OnButtonViewCountResetClick(wxCommandEvent& event)
{
    const int answer = ShowMessageBox(wxGetTranslation("View counter will be reset. OK?"),
                                      wxGetTranslation("Message"), wxYES_NO | wxICON_EXCLAMATION);
    // Nothing happens on "No" or when SetDatabase was never called, since m_db starts null.
    if (answer != wxYES || !m_db)
        return;
    m_db->ResetViewCounter();
}

// --- Initialize buttons, choosers, close box --------------------------------------------

void frmConfig::SetProgramDefaults(ProgramKind kind, const wxString& program1,
                                   const wxString& program2)
{
    // Only entries of the given kind are touched. Program numbers 1 and 2 get the given paths, any
    // other number gets an empty path, and every list box of that kind is cleared.
    for (int i = 0; i < kProgramSettingCount; ++i) {
        const ProgramSetting& program = kProgramSettings[i];
        if (program.kind != kind)
            continue;
        m_program_path_text[i]->SetValue(program.number == 1       ? program1
                                             : program.number == 2 ? program2
                                                                   : wxString());
        if (program.list)
            m_program_list_text[i]->SetValue(wxEmptyString);
    }
}

// Player 1 gets Player1Path and player 2 gets Player2Path; players 3 and 4 are emptied. Only the
// controls change until Apply.
void frmConfig::OnButtonMovieInitClick(wxCommandEvent& event)
{
    SetProgramDefaults(ProgramKind::Player, ConfigDefaults::Player1Path,
                       ConfigDefaults::Player2Path);
    m_movie_ext_text->SetValue(ConfigDefaults::MovieExts);
}

// The same as Initialize with the two paths swapped: player 1 gets Player2Path and player 2 gets
// Player1Path.
void frmConfig::OnButtonMovieInit2Click(wxCommandEvent& event)
{
    SetProgramDefaults(ProgramKind::Player, ConfigDefaults::Player2Path,
                       ConfigDefaults::Player1Path);
    m_movie_ext_text->SetValue(ConfigDefaults::MovieExts);
}

// Viewer 1 gets Viewer1Path and viewer 2 an empty path, because the second argument is empty. The
// manage-images check is cleared.
void frmConfig::OnButtonImageInitClick(wxCommandEvent& event)
{
    SetProgramDefaults(ProgramKind::Viewer, ConfigDefaults::Viewer1Path, wxString());
    m_image_ext_text->SetValue(ConfigDefaults::ImageExts);
    m_manage_image_check->SetValue(false);
}

// The thumbnail number comes from the screen width stored by SetUpValues, not from ConfigDefaults.
void frmConfig::OnButtonGuiSettingInitClick(wxCommandEvent& event)
{
    m_thumb_width_text->SetValue(ConfigDefaults::ThumbWidth);
    m_thumb_height_text->SetValue(ConfigDefaults::ThumbHeight);
    m_thumb_num_text->SetValue(m_default_thumb_num);
    m_text_width_text->SetValue(ConfigDefaults::TextWidth);
}

// Only the text changes. The folder is created and saved when Apply or OK runs.
void frmConfig::OnButtonSettingInitClick(wxCommandEvent& event)
{
    m_setting_info_dir_text->SetValue(MyDocumentAlbum);
}

// Finds the path box whose table entry has the pressed button's id. If two entries shared an id,
// the later one would win since the loop does not stop. An id with no entry returns without
// opening a chooser.
void frmConfig::OnButtonPathClick(wxCommandEvent& event)
{
    wxTextCtrl* box = nullptr;
    for (int i = 0; i < kProgramSettingCount; ++i)
        if (kProgramSettings[i].chooserId == event.GetId())
            box = m_program_path_text[i];
    if (!box)
        return;
    ChooserRequest request;
    request.parent = this;
    request.message = wxGetTranslation("Choose a file");
    // Programs here carry no ".exe": every file can be chosen.
    request.wildcard = wxFileSelectorDefaultWildcardStr;
    // An empty result leaves the box unchanged.
    const wxString path = ChooseFile(request);
    if (!path.empty())
        box->SetValue(path);
}

// The chooser starts in the saved folder, not the one currently typed in the box. An empty result
// leaves the box as it was.
void frmConfig::OnButtonSettingInfoDirClick(wxCommandEvent& event)
{
    ChooserRequest request;
    request.parent = this;
    request.message = wxGetTranslation("Choose a directory");
    request.defaultDir = m_saved.m_setting_info_dir;
    const wxString dir = ChooseDirectory(request);
    if (!dir.empty())
        m_setting_info_dir_text->SetValue(dir);
}

// The close box only hides the frame, so the window and its saved values live on. Unlike Cancel,
// it does not restore the controls, so unapplied edits remain visible when the frame is shown
// again.
void frmConfig::OnCloseWindow(wxCloseEvent& event) { Hide(); }
