// The settings window: the one holder of the user's saved settings (players, viewers,
// extension lists, thumbnail style, catalogue folder, view counter), edited on its pages.
#pragma once

#include "ConfigControlIds.h"
#include "ConfigValues.h"
#include "ProgramSettings.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/icon.h>

class DbAccessor;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxConfigBase;
class wxNotebook;
class wxPanel;
class wxTextCtrl;

#define SYMBOL_FRMCONFIG_STYLE (wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
#define SYMBOL_FRMCONFIG_TITLE _("frmConfig")
#define SYMBOL_FRMCONFIG_IDNAME ID_FRMCONFIG
#define SYMBOL_FRMCONFIG_SIZE wxDefaultSize
#define SYMBOL_FRMCONFIG_POSITION wxDefaultPosition

class frmConfig : public wxFrame, public ConfigControlIds {
    wxDECLARE_ABSTRACT_CLASS(frmConfig);
    wxDECLARE_EVENT_TABLE();

public:
    frmConfig();
    frmConfig(wxWindow* parent, wxWindowID id = SYMBOL_FRMCONFIG_IDNAME,
              const wxString& caption = SYMBOL_FRMCONFIG_TITLE,
              const wxPoint& pos = SYMBOL_FRMCONFIG_POSITION,
              const wxSize& size = SYMBOL_FRMCONFIG_SIZE, long style = SYMBOL_FRMCONFIG_STYLE);
    ~frmConfig() override;

    bool Create(wxWindow* parent, wxWindowID id = SYMBOL_FRMCONFIG_IDNAME,
                const wxString& caption = SYMBOL_FRMCONFIG_TITLE,
                const wxPoint& pos = SYMBOL_FRMCONFIG_POSITION,
                const wxSize& size = SYMBOL_FRMCONFIG_SIZE, long style = SYMBOL_FRMCONFIG_STYLE);
    void Init();
    void CreateControls();

    // Saved settings and the settings store.
    void SetDatabase(DbAccessor* db) { m_db = db; }
    // Reads the saved values, creates the setting-information folder, fills the controls.
    void ReadConfig(wxConfigBase* config);
    // Writes the saved values (never the controls).
    void WriteConfig(wxConfigBase* config);

    wxString GetThumbWidth() const { return m_saved.m_thumb_width; }
    wxString GetThumbHeight() const { return m_saved.m_thumb_height; }
    wxString GetThumbNum() const { return m_saved.m_thumb_num; }
    wxString GetTextWidth() const { return m_saved.m_text_width; }
    wxString GetSettingInfoDir() const { return m_saved.m_setting_info_dir; }
    // The thumbnail root "thum" in the setting-information folder, created at each call.
    wxString GetThumbDir();
    bool GetManageImage() const { return m_saved.m_manage_image; }
    bool GetUseViewCounter() const { return m_saved.m_use_view_counter; }
    // 0 not catalogued, 1 movie, 2 image.
    int GetMediaTypeFromPath(const wxString& path) const;
    // The player or viewer set for the path's extension; empty for no media file.
    wxString GetMediaPlayerPath(const wxString& path) const;
    // The saved values as a whole, as the getters answer them.
    const ConfigValues& GetSavedValues() const { return m_saved; }
    // The thumbnail number suited to this screen ("7" or "5").
    wxString GetDefaultThumbNum() const { return m_default_thumb_num; }

    static bool IsExistInExtArray(const wxArrayString* list, wxString ext);
    static int CsvText2ExtArray(const wxString& text, wxArrayString* list);
    static wxString ExtArray2CsvText(const wxArrayString* list);

    // Event handlers.
    void OnCloseWindow(wxCloseEvent& event);
    void OnButtonPathClick(wxCommandEvent& event);
    void OnButtonMovieInitClick(wxCommandEvent& event);
    void OnButtonMovieInit2Click(wxCommandEvent& event);
    void OnButtonImageInitClick(wxCommandEvent& event);
    void OnButtonGuiSettingInitClick(wxCommandEvent& event);
    void OnButtonSettingInfoDirClick(wxCommandEvent& event);
    void OnButtonSettingInitClick(wxCommandEvent& event);
    void OnButtonViewCountResetClick(wxCommandEvent& event);
    void OnApplyClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

private:
    // The set-up that both constructors share: the screen's default thumbnail number.
    void SetUpValues();
    // Puts every saved value into its control.
    void ShowSavedValues();
    // Fills the controls of the programs of a kind with their defaults, the paths of
    // programs 1 and 2 as given; empties the lists.
    void SetProgramDefaults(ProgramKind kind, const wxString& program1, const wxString& program2);
    // Builds the group of one program of the table (the index): its path box, its "..."
    // button and its list box (hidden with its label for a program without a list).
    void AddProgramGroup(wxWindow* page, wxBoxSizer* pageSizer, int index);

    ConfigValues m_saved;
    wxString m_default_thumb_num;
    DbAccessor* m_db = nullptr;

    wxBoxSizer* m_outer_sizer;
    wxBoxSizer* m_main_sizer;
    wxBoxSizer* m_button_sizer;
    wxNotebook* m_notebook;
    wxPanel* m_image_panel;

    // The path and list boxes of the programs, in the order of kProgramSettings.
    wxTextCtrl* m_program_path_text[kProgramSettingCount];
    wxTextCtrl* m_program_list_text[kProgramSettingCount];
    wxTextCtrl* m_movie_ext_text;
    wxCheckBox* m_movie_thru_check;

    wxCheckBox* m_manage_image_check;
    wxTextCtrl* m_image_ext_text;
    wxCheckBox* m_image_thru_check;

    wxTextCtrl* m_thumb_width_text;
    wxTextCtrl* m_thumb_height_text;
    wxTextCtrl* m_thumb_num_text;
    wxTextCtrl* m_text_width_text;
    wxTextCtrl* m_setting_info_dir_text;
    wxCheckBox* m_use_view_counter_check;
    wxButton* m_view_count_reset_button;
    wxButton* m_apply_button;
    wxButton* m_cancel_button;
    wxButton* m_ok_button;
};
