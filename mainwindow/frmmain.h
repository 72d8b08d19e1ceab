// The main window: folder tree, album page, score and comment panel, menus, timers,
// registration, the thumbnail queue, playing, the HTML view and the update check.
#pragma once

#include "CommentEdit.h"
#include "MainIds.h"
#include "MovieRec.h"
#include "NewFileScan.h"
#include "TempFilesRec.h"
#include "ThumbJob.h"
#include "ThumbRunGate.h"
#include "WatchRec.h"

#include <wx/aui/auibook.h>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/timer.h>

#include <memory>
#include <optional>
#include <vector>

class AppVersion;
class BrowserTabDataManager;
class CreateThumbProcess;
class DbAccessor;
class InvokePlayer;
class ServerDefinedParam;
class frmConfig;
class frmWatchFolders;
class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxConfigBase;
class wxGenericDirCtrl;
class wxMenu;
class wxMenuBar;
class wxPanel;
class wxProcessEvent;
class wxSpinButton;
class wxSimpleHtmlListBox;
class AlbumRecords;
class wxSpinEvent;
class wxSplitterEvent;
class wxSplitterWindow;
class wxStaticBitmap;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;
class wxTreeItemId;

namespace platform {
class ConfigStore;
}

#define SYMBOL_FRMMAIN_STYLE (wxDEFAULT_FRAME_STYLE & ~wxCLIP_CHILDREN)
#define SYMBOL_FRMMAIN_TITLE _("Reelkeep")
#define SYMBOL_FRMMAIN_IDNAME ID_FRMMAIN
#define SYMBOL_FRMMAIN_SIZE wxSize(1000, 600)
#define SYMBOL_FRMMAIN_POSITION wxDefaultPosition

// The new-file check's timer (id ID_UPDATE_TIMER), made by the main window's start-up
// and deleted by its destructor.
extern std::unique_ptr<wxTimer> g_update_timer;
// The one-shot refresh timer after a file removal (id ID_REFRESH_TIMER): null until the
// first removal makes it with the window as owner; later removals restart it. The
// window's destructor deletes it.
extern std::unique_ptr<wxTimer> g_refresh_timer;
// The maker's product support page, from the settings; empty when no site is set.
extern wxString SUPPORT_URL;

class frmMain : public wxFrame {
    wxDECLARE_ABSTRACT_CLASS(frmMain);
    wxDECLARE_EVENT_TABLE();

public:
    // --- Construction, start-up and shut-down (frmmain.cpp) ---
    frmMain();
    frmMain(wxWindow* parent, wxWindowID id = SYMBOL_FRMMAIN_IDNAME,
            const wxString& caption = SYMBOL_FRMMAIN_TITLE,
            const wxPoint& pos = SYMBOL_FRMMAIN_POSITION, const wxSize& size = SYMBOL_FRMMAIN_SIZE,
            long style = SYMBOL_FRMMAIN_STYLE);
    ~frmMain() override;
    bool Create(wxWindow* parent, wxWindowID id = SYMBOL_FRMMAIN_IDNAME,
                const wxString& caption = SYMBOL_FRMMAIN_TITLE,
                const wxPoint& pos = SYMBOL_FRMMAIN_POSITION,
                const wxSize& size = SYMBOL_FRMMAIN_SIZE, long style = SYMBOL_FRMMAIN_STYLE);
    void Init();

    wxString m_startup_dir; // the program folder, the working folder at start
    // The "Reelkeep" store: settings and window values. It outlives every child window
    // (the watch-folder windows write into it as they go).
    std::unique_ptr<platform::ConfigStore> m_settings_config;
    // The settings window, hidden until "C&ommon setting": a child window, destroyed with
    // the frame; this pointer does not own it.
    frmConfig* m_frm_config;
    std::unique_ptr<DbAccessor> m_db; // the catalogue database
    std::unique_ptr<BrowserTabDataManager> m_tab_manager; // the album tabs
    // False when start-up stopped at a catalogue that cannot be read or stays busy: the
    // window is then not shown, writes no settings at its end, and the program ends.
    bool HasCatalogue() const { return m_catalogue_ready; }

    // --- Layout, context menus, sash rule and small commands (frmmainLayout.cpp) ---
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();
    void ShowContextMenuMovie(const wxPoint& pos);
    void ShowContextMenuDirCtrl(const wxPoint& pos);
    void CheckViewType();
    void OnContextMenu(wxContextMenuEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSplitterwindow2SashPosChanged(wxSplitterEvent& event);
    void OnAuinotebookBrowserPageClose(wxAuiNotebookEvent& event);
    void OnMenuitemCommonSettingClick(wxCommandEvent& event);
    void OnMenuitemSupportClick(wxCommandEvent& event);

    // The view-type menu, taken out of the menu bar: the menu bar does not delete it.
    std::unique_ptr<wxMenu> m_menu_skins;

    // None of the pointers below owns: the menus belong to the menu bar, the sizers to
    // their windows, the controls are children of the frame or of its panels and the
    // toolkit deletes them with the window.
    wxMenu* m_menu_file;
    wxMenu* m_menu_watch_dir;
    wxMenu* m_menu_movie;
    wxMenu* m_menu_help;
    wxBoxSizer* m_frame_sizer;
    wxChoice* m_sort_choice;
    wxComboBox* m_search_combo;
    wxButton* m_clear_button;
    wxBitmapButton* m_search_button;
    wxStaticText* m_count_label;
    wxStaticBitmap* m_dirty_marker;
    wxBitmapButton* m_update_button;
    wxBoxSizer* m_main_sizer;
    wxSplitterWindow* m_splitter1;
    wxChoice* m_subfolder_choice;
    wxCheckBox* m_bold_check;
    wxGenericDirCtrl* m_dir_ctrl;
    wxButton* m_desktop_button;
    wxButton* m_myvideo_button;
    wxButton* m_home_button;
    wxSplitterWindow* m_splitter2;
    wxAuiNotebook* m_notebook;
    wxPanel* m_score_panel;
    wxStaticText* m_score_label;
    wxSpinButton* m_score_spin;
    wxTextCtrl* m_comment_text;
    wxButton* m_commit_button;
    wxBitmapButton* m_album_button;
    wxCheckBox* m_tree_check;
    wxBitmapButton* m_stop_button;
    wxTextCtrl* m_info_text;
    wxStatusBar* m_status_bar;
    wxTreeCtrl* m_dir_tree; // the tree inside m_dir_ctrl
    int m_sash_from_bottom; // outer height minus the sash of m_splitter2

    // --- Window values, e&Xit and &Initialize Setting (frmmainValues.cpp) ---
    void ReadConfig(wxConfigBase* config);
    void WriteConfig(wxConfigBase* config);
    void RemoveTempFilesAll();
    void OnMenuitemExitClick(wxCommandEvent& event);
    void OnMenuitemInitializeSettingClick(wxCommandEvent& event);

    // --- Album view: showing a folder, selection, search, sort, score, comment (frmmainAlbum.cpp)
    // ---
    void RefreshWindow(int viewType, const wxString& keyword, bool exportHtml = false);
    void AddTabBrowserPage(const wxString& folder);
    int GetTabBrowserIndexByFolderPath(const wxString& folder);
    wxString GetSelectedMoviePath();
    void RefreshGrid(const wxString& folder);
    wxString getPathFromItemId(const wxTreeItemId& item);
    void ReadScoreFromDB();
    void WriteScoreIntoDB();
    void CommentCommit();
    void SearchKeyword();
    void OnLboxSelect(wxCommandEvent& event);
    void OnSelectRow(wxCommandEvent& event);
    void OnGenericdirctrlSelChanged(wxTreeEvent& event);
    void OnDirExpand(wxTreeEvent& event);
    void OnAuinotebookBrowserPageChanged(wxAuiNotebookEvent& event);
    void OnChoiceSubfolderSelected(wxCommandEvent& event);
    void OnChoiceSortMovieSelected(wxCommandEvent& event);
    void OnButtonSearchClick(wxCommandEvent& event);
    void OnButtonClearClick(wxCommandEvent& event);
    void OnComboboxSearchSelected(wxCommandEvent& event);
    void OnSpinbuttonScoreUp(wxSpinEvent& event);
    void OnSpinbuttonScoreDown(wxSpinEvent& event);
    void OnButtonCommentCommitClick(wxCommandEvent& event);
    void OnButtonHomeClick(wxCommandEvent& event);
    void OnButtonMydocumentsClick(wxCommandEvent& event);
    void OnButtonDesktopClick(wxCommandEvent& event);

    bool m_busy; // an album operation runs: the page and tree events it causes do nothing
    int m_view_type; // always 1
    int m_sort_key; // the selected sort key, the index of the sort choice's selection
    // True while building the window: the folder tree's selection events that its own
    // construction causes are not the user's. Start-up clears it just before it selects
    // the stored folder, so that folder shows its album and the user's first click counts.
    bool m_skip_tree_events;

private:
    // The index of the sub-folder choice's selection (0 single, 1 sub, 2 all folders).
    int SubfolderChoice() const;
    // The album query with the sort key, the sub-folder choice and showAll from settings.
    void QueryAlbum(MovieRecList& list, const wxString& folder, const wxString& keyword);
    // The same query into the compact records that the album page shows.
    void QueryAlbum(AlbumRecords& records, const wxString& folder, const wxString& keyword);
    // The album page with the tab id; null when there is none.
    wxSimpleHtmlListBox* AlbumPage(int id) const;
    // Deletes the shown page and its tab data: the album area is then empty.
    void RemoveShownPage();
    // RefreshWindow with the view type and the search box's text, without export.
    void RefreshShownPage();
    // Raises or lowers the selected movie's score, rewrites SCORE and refreshes.
    void StepScore(bool up);
    // Selects a folder in the tree (its selection event shows the folder).
    void ShowTreeFolder(const wxString& folder);
    // Puts the score arrows back in the middle once the arrow's event is over.
    void CentreScoreSpin();
    // The selected row's comment as the box got it: Commit never stores it cut.
    CommentEdit m_comment_edit;

public:
    // --- Registration, the timers 13000 and 13010, running state, watch folders
    // (frmmainRegister.cpp) ---
    void OnMenuitemCreateThumbnailClick(wxCommandEvent& event);
    void OnButtonCreateFolderAlbumClick(wxCommandEvent& event);
    void CreateAlbum(wxString folder, bool force);
    void UpdateCheck(wxString folder);
    void UpdateAllCheck();
    void FindFolderToDo(TempFilesRecList* list);
    void OnUpdateTimer(wxTimerEvent& event);
    void OnFrmWatchFoldersUpdateCheck(wxCommandEvent& event);
    void OnButtonCreateThumbnailClick(wxCommandEvent& event);
    void OnRefreshTimer(wxTimerEvent& event);
    void DisableGUIforProcessRunning(bool running);
    void ColorWatchFolders();
    void OnCheckboxBoldClick(wxCommandEvent& event);
    void OnMenuitemEditWatchFolderClick(wxCommandEvent& event);
    void InsertTempMovieRecord(wxString& folder);

    // Ends the new-file check that the timer started: marker, first-tick album, timer.
    void OnNewFileCheckDone(const NewFileScan::Result& result);

    WatchRecList m_watch_list; // the WATCH rows in DIR order
    // The new-file check's thread; destroyed with the window, which waits for it.
    NewFileScan m_new_file_scan;
    bool m_stop_requested; // set by Stop, cleared when a registration starts
    bool m_no_watch_folders; // the WATCH table was empty at start
    frmWatchFolders* m_watch_window; // the last watch-folder window made; not an owner

private:
    // A watch-folder window owned by this window, on its list and database, starting at
    // initialFolder; kept in m_watch_window.
    frmWatchFolders* NewWatchWindow(const wxString& initialFolder);
    // The same text in the title and in the status bar.
    void ShowProgress(const wxString& text);
    // Ends the registration with "no media files to register".
    void EndWithNoMediaFiles();
    // The folder chosen in the folder control with a trailing separator; empty when no
    // folder is chosen.
    wxString ChosenFolder() const;

public:
    // --- Thumbnail queue and the snapshot-tool run (frmmainThumbs.cpp) ---
    void CreateThumbStart(wxString keyword, wxString folder);
    void CreateThumb();
    void OnCreateThumb(wxCommandEvent& event);
    void EnterCreateThumbProcess(const ThumbJob& job);
    void WriteInfoFile(wxString outputFolder, wxString moviePath);
    void OnProcessTerm(wxProcessEvent& event);
    void OnProcessTerminated(CreateThumbProcess* process);
    void OnIdle(wxIdleEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnButtonStopClick(wxCommandEvent& event);
    void RecreateThumbnail();
    void OnMenuitemRecreateThumbnailClick(wxCommandEvent& event);
    void OnMenuitemRecreateThumbnail2Click(wxCommandEvent& event);
    void DeleteThumb(wxString path);
    // Shut-down: the live snapshot processes stop reporting to this window.
    void DetachRunningProcs();
    // Clears the queue, shows status and leaves the running state.
    void EndThumbRun(const wxString& status);
    // Command 80001 for the current run, queued.
    void PostCreateThumb();

    MovieRecList m_thumb_queue; // the movies of the current run, in sort order
    MovieRecList::compatibility_iterator m_current_item; // the job being done; null when none
    int m_queue_count; // jobs begun in the current run
    long m_tool_pid; // the snapshot process started last
    std::vector<CreateThumbProcess*> m_running_procs; // live processes; each deletes itself
    wxTimer m_poll_timer; // 100 ms while a snapshot process runs: wakes idle processing
    int m_snap_method; // 0, or 10 after "&ReCreate Thumbnail 2"
    ThumbRunGate m_thumb_gate; // the current run's id; one snapshot process at a time
    // The job whose end OnProcessTerm handles next: set by OnProcessTerminated and by a
    // job found done; an end event without it is not one of the queue's.
    std::optional<ThumbTicket> m_job_end;
    // The album folder that a job end found due for a redraw while another job follows:
    // redrawn once that job has started, so that the redraw overlaps the tool's run.
    wxString m_redraw_folder;
    // The programs that the current run found missing, each named once (the probe's
    // ffmpeg, Framepick's tools): the run ends with them in the status bar.
    wxArrayString m_missing_tools;

    // --- Playing, mouse and keys, folder commands, removal, the manual (frmmainPlay.cpp) ---
    void PlayMovie(double start);
    void OnMenuitemPlayMovieClick(wxCommandEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OpenMovieFolder();
    void OpenMovieFolderAndSelect();
    void OnMenuitemOpenFolderClick(wxCommandEvent& event);
    void OnMenuitemOpenMovieFolderClick(wxCommandEvent& event);
    void RemoveMovieFile();
    void OnMenuitemRemoveMovieFileClick(wxCommandEvent& event);
    void OnMenuitemManualClick(wxCommandEvent& event);

    // Deletes the earlier players that have ended; those still running are left alone.
    void ForgetEndedPlayers();
    // Shut-down: lets go of the players on purpose, see the definition.
    void LeavePlayersRunning();

    std::unique_ptr<InvokePlayer> m_player; // the last player; left running at shut-down
    // Players that a later play let run on: never killed, deleted once they have ended.
    std::vector<std::unique_ptr<InvokePlayer>> m_earlier_players;

    // --- The HTML view (frmmainHtml.cpp) ---
    void OnMenuitemShowHtmlClick(wxCommandEvent& event);
    void CreateHtml(const wxArrayString& rows);

    // --- The update check and About (frmmainUpdate.cpp) ---
    // The check at start-up: unless "param/LastUsedDay" is today, UpdateProc(false)
    // between reading and writing "param/LatestNotice".
    void StartupUpdateCheck();
    void UpdateProc(bool manual);
    void OnMenuitemUpdateClick(wxCommandEvent& event);
    void OnAboutClick(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);

    wxString m_announced_notice; // the newest notice stamp already shown
    // The update parameters, kept for the window's life.
    std::unique_ptr<ServerDefinedParam> m_server_param;
    std::unique_ptr<AppVersion> m_app_version; // 10.0.0, build "001"

private:
    // Start-up: "Reelkeep.db" in the setting-information folder, made from "nodata.db"
    // beside the program when it is missing; an "Error" box when that cannot be done.
    // False when the file is damaged, or busy and the user does not try again.
    bool OpenDatabase();
    bool m_catalogue_ready = false;
    // The parts of CreateControls, in the order it makes them: the menus of the menu bar,
    // the top bar, the outer splitter, the folder pane (returned), the album notebook in
    // the inner splitter, the score and comment panel, the status bar.
    void CreateFileMenu(wxMenuBar* menuBar);
    void CreateWatchDirCtrlMenu(wxMenuBar* menuBar);
    void CreateMovieMenu(wxMenuBar* menuBar);
    void CreateSkinsMenu(wxMenuBar* menuBar);
    void CreateHelpMenu(wxMenuBar* menuBar);
    void CreateTopBar();
    void CreateOuterSplitter();
    wxPanel* CreateFolderPanel();
    void CreateAlbumPane();
    void CreateScorePanel();
    void CreateMainStatusBar();
    // A bitmap button with image + "_off.png" normal and image + "_on.png" pressed and
    // disabled, drawn without the framework's margin.
    wxBitmapButton* NewBitmapButton(wxWindow* parent, wxWindowID id, const wxString& image,
                                    const wxString& tooltip);
    // A button of the folder pane whose tooltip is its label.
    wxButton* NewFolderButton(wxWindow* parent, wxWindowID id, const wxString& label);
    // The panes and splitters never smaller than their controls need, and the frame never
    // smaller than its content with its decorations.
    void KeepPanesWhole(wxWindow* folderPanel);
    void KeepFrameMinSize();
};
