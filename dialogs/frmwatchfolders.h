// The watch-folder window: the user adds folders to the WATCH table (one at a time, a
// whole tree, or dropped from the file manager) and removes them with their movies.
#pragma once

#include "WatchFolderIds.h"
#include "WatchRec.h"

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/icon.h>

#include <memory>

class DbAccessor;
class wxBoxSizer;
class wxButton;
class wxConfigBase;
class wxGrid;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

namespace platform {
class ConfigStore;
}

#define SYMBOL_FRMWATCHFOLDERS_STYLE (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX)
#define SYMBOL_FRMWATCHFOLDERS_TITLE _("frmWatchFolders")
#define SYMBOL_FRMWATCHFOLDERS_IDNAME ID_FRMWATCHFOLDERS
#define SYMBOL_FRMWATCHFOLDERS_SIZE wxSize(500, 300)
#define SYMBOL_FRMWATCHFOLDERS_POSITION wxDefaultPosition

class frmWatchFolders : public wxFrame {
    wxDECLARE_DYNAMIC_CLASS(frmWatchFolders);
    wxDECLARE_EVENT_TABLE();

public:
    enum {
        ID_FRMWATCHFOLDERS = WATCH_FOLDER_WINDOW_ID,
        ID_TEXTCTRL_WATCH_FOLDER_PATH = 10050,
        ID_BUTTON_WATCH_FOLDER_PATH = 10016,
        ID_BUTTON_ADD = 10010,
        ID_BUTTON_ADD_TREE = 10048,
        ID_GRID_WATCH_FOLDERS = 10018,
        ID_BUTTON_DELETE = 10011,
        ID_BUTTON_CLOSE = 10127,
        ID_STATUSBAR = 10032,
        ID_FRMWATCHFOLDERS_UPDATE_CHECK = WATCH_FOLDER_UPDATE_CHECK_ID
    };

    frmWatchFolders();
    frmWatchFolders(wxWindow* parent, wxWindowID id = SYMBOL_FRMWATCHFOLDERS_IDNAME,
                    const wxString& caption = SYMBOL_FRMWATCHFOLDERS_TITLE,
                    const wxPoint& pos = SYMBOL_FRMWATCHFOLDERS_POSITION,
                    const wxSize& size = SYMBOL_FRMWATCHFOLDERS_SIZE,
                    long style = SYMBOL_FRMWATCHFOLDERS_STYLE);
    // The window the program makes: it edits the owner's watch-folder list and the WATCH
    // table of db, keeps its path box in settings, and starts at initialFolder.
    frmWatchFolders(wxWindow* parent, DbAccessor* db, wxString initialFolder,
                    WatchRecList* watchList, platform::ConfigStore* settings,
                    wxWindowID id = SYMBOL_FRMWATCHFOLDERS_IDNAME,
                    const wxString& caption = SYMBOL_FRMWATCHFOLDERS_TITLE,
                    const wxPoint& pos = SYMBOL_FRMWATCHFOLDERS_POSITION,
                    const wxSize& size = SYMBOL_FRMWATCHFOLDERS_SIZE,
                    long style = SYMBOL_FRMWATCHFOLDERS_STYLE);
    // Writes the path box to "watchfolder/AddPath".
    ~frmWatchFolders() override;

    bool Create(wxWindow* parent, wxWindowID id = SYMBOL_FRMWATCHFOLDERS_IDNAME,
                const wxString& caption = SYMBOL_FRMWATCHFOLDERS_TITLE,
                const wxPoint& pos = SYMBOL_FRMWATCHFOLDERS_POSITION,
                const wxSize& size = SYMBOL_FRMWATCHFOLDERS_SIZE,
                long style = SYMBOL_FRMWATCHFOLDERS_STYLE);
    void Init();
    void CreateControls();

    // The DIR of every record of the watch-folder list, in list order.
    wxArrayString GetWatchFolders() const;
    // Registers one folder as a watch folder.
    void AddWatchFolderEntry(wxString folder);
    // Registers a folder and every folder below it, each as a watch folder of its own.
    // The window stays responsive meanwhile and cannot be closed by the user.
    void AddWatchFolderTreeEntry(wxString folder);
    // Reloads the watch-folder list from WATCH and shows it in the grid.
    void UpdateGrid();
    // Offers the thumbnails of the folder added last; on Yes posts the update command
    // with that folder to the owner.
    void UpdateCheckAndClose();
    // Enables or disables the buttons that change the list, and the grid.
    void EnableGUI(bool enable);
    // True while AddWatchFolderTreeEntry walks a tree.
    bool IsWalkingTree() const { return m_walking_tree; }

    void ReadConfig(wxConfigBase* config);
    void WriteConfig(wxConfigBase* config);

    void OnCloseWindow(wxCloseEvent& event);
    void OnButtonWatchFolderPathClick(wxCommandEvent& event);
    void OnButtonAddClick(wxCommandEvent& event);
    void OnButtonAddTreeClick(wxCommandEvent& event);
    void OnButtonDeleteClick(wxCommandEvent& event);
    void OnButtonClose(wxCommandEvent& event);

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

private:
    // Queues the update command to the owner (nothing when there is none).
    void PostUpdateCheck(const wxString& folder);
    // Inserts a WATCH row for the folder with AUTO, WATCH and SUB "0" and, when that
    // succeeds, appends its record to the list.
    void InsertWatchFolder(const wxString& folder);
    // Deletes the thumbnails, the MOVIE rows and the WATCH row of one watch folder,
    // and its record from the list.
    void DeleteWatchFolder(const wxString& folder, const wxString& thumbRoot);
    // Selects the first grid row that shows folder; none when no row does.
    void SelectRowOf(const wxString& folder);

    wxBoxSizer* m_main_sizer;
    wxStaticText* m_path_label;
    wxTextCtrl* m_path_text;
    wxButton* m_path_button;
    wxButton* m_add_button;
    wxButton* m_add_tree_button;
    wxBoxSizer* m_list_sizer;
    wxBoxSizer* m_grid_sizer;
    wxGrid* m_grid;
    wxButton* m_delete_button;
    wxButton* m_close_button;
    wxStatusBar* m_status_bar;

    wxString m_pending_folder;
    DbAccessor* m_db = nullptr;
    WatchRecList* m_watch_list = nullptr;
    wxWindow* m_owner = nullptr;
    platform::ConfigStore* m_settings_config = nullptr;

    bool m_walking_tree = false;
};
