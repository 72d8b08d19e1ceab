// The main window's construction: the start-up steps in their order, the shut-down
// sequence, and the static event table that routes every event of the window.
#include "frmmain.h"

#include "AppVersion.h"
#include "BrowserTabDataManager.h"
#include "ClipfolioIcon.h"
#include "ConfigStore.h"
#include "DataRecordParser.h"
#include "DbAccessor.h"
#include "FilePath.h"
#include "FirstShow.h"
#include "InvokePlayer.h"
#include "MakerSite.h"
#include "MessageBox.h"
#include "ProgramValues.h"
#include "ServerDefinedParam.h"
#include "ShellFolders.h"
#include "SortMovie.h"
#include "StillScrollbars.h"
#include "TempDir.h"
#include "ToolkitMinSize.h"
#include "frmconfig.h"

#include <wx/app.h>

#include <algorithm>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dirctrl.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/process.h>
#include <wx/spinbutt.h>
#include <wx/splitter.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

static_assert(static_cast<int>(frmConfig::ID_FRMCONFIG) == static_cast<int>(ID_FRMCONFIG),
              "the watch-folder window finds the settings window by this id");

std::unique_ptr<wxTimer> g_update_timer;
std::unique_ptr<wxTimer> g_refresh_timer;

wxIMPLEMENT_ABSTRACT_CLASS(frmMain, wxFrame);

// The order matters: for an event the first entry of its type whose id matches wins,
// so the catch-all timer and menu entries come after the ones they must not take.
wxBEGIN_EVENT_TABLE(frmMain, wxFrame)
    EVT_SIZE(frmMain::OnSize)
    EVT_KEY_DOWN(frmMain::OnKeyDown)
    EVT_MENU(ID_MENUITEM_SHOW_HTML, frmMain::OnMenuitemShowHtmlClick)
    EVT_MENU(ID_MENUITEM_COMMON_SETTING, frmMain::OnMenuitemCommonSettingClick)
    EVT_MENU(ID_MENUITEM_INITIALIZE_SETTING, frmMain::OnMenuitemInitializeSettingClick)
    EVT_MENU(ID_MENUITEM_EXIT, frmMain::OnMenuitemExitClick)
    EVT_MENU(ID_MENUITEM_CREATE_THUMBNAIL, frmMain::OnMenuitemCreateThumbnailClick)
    EVT_MENU(ID_MENUITEM_EDIT_WATCH_FOLDER, frmMain::OnMenuitemEditWatchFolderClick)
    EVT_MENU(ID_MENUITEM_OPEN_FOLDER, frmMain::OnMenuitemOpenFolderClick)
    EVT_MENU(ID_MENUITEM_PLAY_MOVIE, frmMain::OnMenuitemPlayMovieClick)
    EVT_MENU(ID_MENUITEM_OPEN_MOVIE_FOLDER, frmMain::OnMenuitemOpenMovieFolderClick)
    EVT_MENU(ID_MENUITEM_RECREATE_THUMBNAIL, frmMain::OnMenuitemRecreateThumbnailClick)
    EVT_MENU(ID_MENUITEM_RECREATE_THUMBNAIL2, frmMain::OnMenuitemRecreateThumbnail2Click)
    EVT_MENU(ID_MENUITEM_REMOVE_MOVIE_FILE, frmMain::OnMenuitemRemoveMovieFileClick)
    EVT_MENU(ID_MENUITEM_MANUAL, frmMain::OnMenuitemManualClick)
    EVT_MENU(ID_MENUITEM_SUPPORT, frmMain::OnMenuitemSupportClick)
    EVT_MENU(ID_MENUITEM_UPDATE, frmMain::OnMenuitemUpdateClick)
    EVT_MENU(wxID_ABOUT, frmMain::OnAboutClick)
    EVT_CHOICE(ID_CHOICE_SORT_MOVIE, frmMain::OnChoiceSortMovieSelected)
    EVT_COMBOBOX(ID_COMBOBOX_SEARCH, frmMain::OnComboboxSearchSelected)
    EVT_BUTTON(ID_BUTTON_CLEAR, frmMain::OnButtonClearClick)
    EVT_BUTTON(ID_BUTTON_SEARCH, frmMain::OnButtonSearchClick)
    EVT_BUTTON(ID_BUTTON_CREATE_THUMBNAIL, frmMain::OnButtonCreateThumbnailClick)
    EVT_CHOICE(ID_CHOICE_SUBFOLDER, frmMain::OnChoiceSubfolderSelected)
    EVT_CHECKBOX(ID_CHECKBOX_BOLD, frmMain::OnCheckboxBoldClick)
    EVT_TREE_SEL_CHANGED(wxID_TREECTRL, frmMain::OnGenericdirctrlSelChanged)
    EVT_BUTTON(ID_BUTTON_DESKTOP, frmMain::OnButtonDesktopClick)
    EVT_BUTTON(ID_BUTTON_MYDOCUMENTS, frmMain::OnButtonMydocumentsClick)
    EVT_BUTTON(ID_BUTTON_HOME, frmMain::OnButtonHomeClick)
    EVT_SPLITTER_SASH_POS_CHANGED(ID_SPLITTERWINDOW2, frmMain::OnSplitterwindow2SashPosChanged)
    EVT_AUINOTEBOOK_PAGE_CLOSE(ID_AUINOTEBOOK_BROWSER, frmMain::OnAuinotebookBrowserPageClose)
    EVT_AUINOTEBOOK_PAGE_CHANGED(ID_AUINOTEBOOK_BROWSER, frmMain::OnAuinotebookBrowserPageChanged)
    // The spin arrows' events are the scroll line-up and line-down events.
    EVT_SPIN_UP(ID_SPINBUTTON_SCORE, frmMain::OnSpinbuttonScoreUp)
    EVT_SPIN_DOWN(ID_SPINBUTTON_SCORE, frmMain::OnSpinbuttonScoreDown)
    EVT_BUTTON(ID_BUTTON_COMMENT_COMMIT, frmMain::OnButtonCommentCommitClick)
    EVT_BUTTON(ID_BUTTON_CREATE_FOLDER_ALBUM, frmMain::OnButtonCreateFolderAlbumClick)
    EVT_BUTTON(ID_BUTTON_STOP, frmMain::OnButtonStopClick)
    EVT_MENU(ID_FRMWATCHFOLDERS_UPDATE_CHECK, frmMain::OnFrmWatchFoldersUpdateCheck)
    EVT_MENU(wxID_ABOUT, frmMain::OnAbout)
    EVT_MENU(ID_CREATE_THUMB, frmMain::OnCreateThumb)
    EVT_MENU(ID_SELECT_ROW, frmMain::OnSelectRow)
    EVT_TIMER(ID_UPDATE_TIMER, frmMain::OnUpdateTimer)
    EVT_TIMER(ID_REFRESH_TIMER, frmMain::OnRefreshTimer)
    EVT_IDLE(frmMain::OnIdle)
    EVT_TIMER(wxID_ANY, frmMain::OnTimer)
    EVT_END_PROCESS(wxID_ANY, frmMain::OnProcessTerm)
    EVT_LISTBOX(wxID_ANY, frmMain::OnLboxSelect)
wxEND_EVENT_TABLE()

frmMain::frmMain()
{
    Init();
    m_poll_timer.SetOwner(this);
}

frmMain::frmMain(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                 const wxSize& size, long style)
{
    Init();
    m_poll_timer.SetOwner(this);

    // The application configuration holds the "param/" values only.
    if (!Config)
        Config = new platform::ConfigStore("Orvanta", "reelkeep10");
    SUPPORT_URL = SupportPageUrl();
    m_app_version = std::make_unique<AppVersion>(10, 0, 0);
    m_app_version->SetBuildString("001");
    m_server_param = std::make_unique<ServerDefinedParam>();
    MakeTempDir();

    StartupUpdateCheck();

    Create(parent, id, _("Reelkeep"), pos, size, style);

    MyDocumentAlbum = AddSep(platform::ShellFolder("Personal")) + "Reelkeep";
    MyVideo = platform::ShellFolder("My Video");
    if (!wxDirExists(MyDocumentAlbum))
        wxMkdir(MyDocumentAlbum);
    MakeTempDir();

    m_stop_button->Disable();
    m_startup_dir = wxGetCwd();
    m_busy = false;
    m_snap_method = 0;

    m_settings_config = std::make_unique<platform::ConfigStore>("Orvanta", "Reelkeep");
    m_frm_config = new frmConfig(this, ID_FRMCONFIG, _("frmConfig"), wxDefaultPosition,
                                 wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    m_frm_config->ReadConfig(m_settings_config.get());
    m_frm_config->GetThumbDir();

    // A catalogue that cannot be read is never taken for an empty one: no window, no
    // first-start offer, and the program ends.
    if (!OpenDatabase())
        return;

    m_sort_choice->Append(SortMovie::GetSortChoiceLabels(m_frm_config->GetUseViewCounter()));
    // Wide enough for its longest label, as the toolkit draws it (wx's own measure of a
    // choice leaves the labels cut, "Access D").
    m_sort_choice->InvalidateBestSize();
    m_sort_choice->SetMinSize(
        wxSize(std::max(m_sort_choice->GetBestSize().x, ToolkitNaturalWidth(m_sort_choice)), -1));
    DataRecordParser::m_style_movie =
        ThumbStyle::FromSettingTexts(m_frm_config->GetThumbWidth(), m_frm_config->GetThumbHeight(),
                                     m_frm_config->GetThumbNum(), m_frm_config->GetTextWidth());
    m_tab_manager =
        std::make_unique<BrowserTabDataManager>(this, ID_BROWSERTAB_BASE, ID_AUINOTEBOOK_BROWSER);
    m_db->SelectFromWatch(m_watch_list);
    CheckViewType();
    ReadConfig(m_settings_config.get());

    m_comment_text->Disable();
    // On GTK the folder control's context menu is raised by its tree, with the tree's
    // own id: both count as the folder control's (OnContextMenu tells them apart).
    m_dir_ctrl->Connect(wxID_ANY, wxEVT_CONTEXT_MENU,
                        wxContextMenuEventHandler(frmMain::OnContextMenu), nullptr, this);
    m_dir_tree = m_dir_ctrl->GetTreeCtrl();
    // Fading scroll bars would redraw the whole tree for two seconds after every click.
    platform::UseStillScrollbars(m_dir_tree->GetHandle());
    m_dir_tree->Connect(m_dir_tree->GetId(), wxEVT_TREE_ITEM_EXPANDED,
                        wxTreeEventHandler(frmMain::OnDirExpand), nullptr, this);

    // Where the window belongs: centred at a first start, where it was left later. A
    // window manager may place it elsewhere as it frames it; it is moved back once shown.
    const wxPoint place = GetPosition();
    PrepareFirstShow(this);
    Show();
    KeepPlaceOnceShown(this, place);
    ColorWatchFolders();
    m_dirty_marker->Hide();
    ReadScoreFromDB();
    WatchRecList watchFolders;
    m_db->SelectFromWatch(watchFolders);
    m_no_watch_folders = watchFolders.IsEmpty();

    g_update_timer = std::make_unique<wxTimer>(this, ID_UPDATE_TIMER);
    g_update_timer->Start(500, wxTIMER_CONTINUOUS);
}

bool frmMain::OpenDatabase()
{
    const wxString path = AddSep(m_frm_config->GetSettingInfoDir()) + "Reelkeep.db";
    const wxString templatePath = FilePath::Combine(m_startup_dir, "nodata.db");
    const DbAccessor::PrepareResult prepared = DbAccessor::PrepareDatabaseFile(path, templatePath);
    if (!DbAccessor::IsPrepared(prepared)) {
        // The frame is not shown yet: the box has no parent.
        ShowMessageBox(DbAccessor::PrepareErrorMessage(prepared, path, templatePath), _("Error"),
                       wxOK | wxICON_ERROR);
    }
    m_db = std::make_unique<DbAccessor>(path);
    m_frm_config->SetDatabase(m_db.get());
    // Without a file (reported above) the window opens on an empty, dead catalogue.
    m_catalogue_ready = true;
    if (!DbAccessor::IsPrepared(prepared))
        return true;
    for (;;) {
        const DbAccessor::CatalogueCheck check = m_db->CheckCatalogue();
        if (check.state == DbAccessor::CATALOGUE_READY)
            return true;
        const wxString message = DbAccessor::CatalogueProblemMessage(check, path);
        if (check.state == DbAccessor::CATALOGUE_BUSY &&
            ShowMessageBox(message, _("Reelkeep"), wxYES_NO | wxICON_WARNING) == wxYES)
            continue;
        if (check.state != DbAccessor::CATALOGUE_BUSY)
            ShowMessageBox(message, _("Error"), wxOK | wxICON_ERROR);
        m_catalogue_ready = false;
        return false;
    }
}

bool frmMain::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                     const wxSize& size, long style)
{
    wxFrame::Create(parent, id, caption, pos, size, style, "frame");
    CreateControls();
    Centre(wxBOTH);
    if (auto* splitter = wxDynamicCast(FindWindow(ID_SPLITTERWINDOW1), wxSplitterWindow))
        splitter->SetSashPosition(200, true);
    if (auto* splitter = wxDynamicCast(FindWindow(ID_SPLITTERWINDOW2), wxSplitterWindow))
        splitter->SetSashPosition(0, true);
    SetBackgroundColour(m_search_button->GetBackgroundColour());
    SetClipfolioIcon(this);
    return true;
}

void frmMain::Init()
{
    m_frm_config = nullptr;

    m_menu_file = nullptr;
    m_menu_watch_dir = nullptr;
    m_menu_movie = nullptr;
    m_menu_help = nullptr;
    m_frame_sizer = nullptr;
    m_sort_choice = nullptr;
    m_search_combo = nullptr;
    m_clear_button = nullptr;
    m_search_button = nullptr;
    m_count_label = nullptr;
    m_dirty_marker = nullptr;
    m_update_button = nullptr;
    m_main_sizer = nullptr;
    m_splitter1 = nullptr;
    m_subfolder_choice = nullptr;
    m_bold_check = nullptr;
    m_dir_ctrl = nullptr;
    m_desktop_button = nullptr;
    m_myvideo_button = nullptr;
    m_home_button = nullptr;
    m_splitter2 = nullptr;
    m_notebook = nullptr;
    m_score_panel = nullptr;
    m_score_label = nullptr;
    m_score_spin = nullptr;
    m_comment_text = nullptr;
    m_commit_button = nullptr;
    m_album_button = nullptr;
    m_tree_check = nullptr;
    m_stop_button = nullptr;
    m_info_text = nullptr;
    m_status_bar = nullptr;
    m_dir_tree = nullptr;
    m_sash_from_bottom = 0;

    m_busy = false;
    m_view_type = 1;
    m_sort_key = 0;
    m_skip_tree_events = true;

    m_stop_requested = false;
    m_no_watch_folders = false;
    m_watch_window = nullptr;

    m_queue_count = 0;
    m_tool_pid = 0;
    m_snap_method = 0;
}

frmMain::~frmMain()
{
    // A start that stopped at the catalogue read no window values: it writes none.
    if (m_settings_config && m_catalogue_ready)
        WriteConfig(m_settings_config.get());
    if (m_frm_config && m_settings_config && m_catalogue_ready)
        m_frm_config->WriteConfig(m_settings_config.get());

    // Nothing may run on this window any more: no timer tick, no snapshot process end.
    if (g_update_timer) {
        g_update_timer->Stop();
        g_update_timer.reset();
    }
    g_refresh_timer.reset();
    m_poll_timer.Stop();
    DetachRunningProcs();
    LeavePlayersRunning();

    m_tab_manager.reset();
    m_db.reset();
    RemoveTempFilesAll();

    // The child windows go while the window is still whole: the album pages and the
    // folder tree send their events to this window's handlers, and the watch-folder
    // windows write their path box into the settings store, which is still there. Top
    // windows among the children go at once too, not at the next idle time.
    DestroyChildren();
    m_frm_config = nullptr;
    m_settings_config.reset();
}
