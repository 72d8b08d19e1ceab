// The watch-folder window: its controls, adding and deleting watch folders, and the
// question about thumbnails when it closes.
#include "frmwatchfolders.h"

#include "Choosers.h"
#include "ClipfolioIcon.h"
#include "ConfigStore.h"
#include "DataRecordParser.h"
#include "DbAccessor.h"
#include "DnDFile.h"
#include "FilePath.h"
#include "LiveWindow.h"
#include "MessageBox.h"
#include "frmconfig.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(frmWatchFolders, wxFrame);

// EVT_CLOSE catches both the title-bar close box and the Close call in OnButtonClose, so
// OnCloseWindow runs on either path.
wxBEGIN_EVENT_TABLE(frmWatchFolders, wxFrame)
    EVT_CLOSE(frmWatchFolders::OnCloseWindow)
    EVT_BUTTON(ID_BUTTON_WATCH_FOLDER_PATH, frmWatchFolders::OnButtonWatchFolderPathClick)
    EVT_BUTTON(ID_BUTTON_ADD, frmWatchFolders::OnButtonAddClick)
    EVT_BUTTON(ID_BUTTON_ADD_TREE, frmWatchFolders::OnButtonAddTreeClick)
    EVT_BUTTON(ID_BUTTON_DELETE, frmWatchFolders::OnButtonDeleteClick)
    EVT_BUTTON(ID_BUTTON_CLOSE, frmWatchFolders::OnButtonClose)
wxEND_EVENT_TABLE()

namespace {

const int kBorder = 5;
// The settings key under which the destructor saves the path box text and ReadConfig reads it
// back.
const char kAddPathKey[] = "watchfolder/AddPath";

} // namespace

frmWatchFolders::frmWatchFolders() { Init(); }

frmWatchFolders::frmWatchFolders(wxWindow* parent, wxWindowID id, const wxString& caption,
                                 const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

frmWatchFolders::frmWatchFolders(wxWindow* parent, DbAccessor* db, wxString initialFolder,
                                 WatchRecList* watchList, platform::ConfigStore* settings,
                                 wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    // The data pointers are set before Init and Create because CreateControls ends in UpdateGrid,
    // which fills the grid only when m_db and m_watch_list are already set; Init clears only the
    // control pointers, so these values survive it.
    m_owner = parent;
    m_db = db;
    m_watch_list = watchList;
    m_settings_config = settings;
    Init();
    Create(parent, id, caption, pos, size, style);

    // ReadConfig needs m_path_text, which exists only after Create; the next line then replaces
    // its text with initialFolder.
    ReadConfig(m_settings_config);
    m_path_text->SetValue(initialFolder);
    // SelectRowOf compares whole texts, so initialFolder gets the same trailing separator that
    // AddWatchFolderEntry gives the folders it stores.
    SelectRowOf(FilePath::AddPathSeparator(initialFolder));
}

// With the default constructor m_settings_config stays null and WriteConfig does nothing.
frmWatchFolders::~frmWatchFolders() { WriteConfig(m_settings_config); }

bool frmWatchFolders::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                             const wxPoint& pos, const wxSize& size, long style)
{
    wxFrame::Create(parent, id, caption, pos, size, style);
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // Takes the button's colour so the frame gets the dialog face colour, as frmWait does with its
    // hidden button.
    SetBackgroundColour(m_close_button->GetBackgroundColour());
    SetClipfolioIcon(this);
    return true;
}

void frmWatchFolders::Init()
{
    m_main_sizer = nullptr;
    m_path_label = nullptr;
    m_path_text = nullptr;
    m_path_button = nullptr;
    m_add_button = nullptr;
    m_add_tree_button = nullptr;
    m_list_sizer = nullptr;
    m_grid_sizer = nullptr;
    m_grid = nullptr;
    m_delete_button = nullptr;
    m_close_button = nullptr;
    m_status_bar = nullptr;
}

void frmWatchFolders::CreateControls()
{
    m_main_sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_main_sizer);

    wxBoxSizer* pathRow = new wxBoxSizer(wxHORIZONTAL);
    m_main_sizer->Add(pathRow, 0, wxGROW | wxALL, kBorder);
    m_path_label = new wxStaticText(this, wxID_STATIC, _("Watch Folder Path"));
    pathRow->Add(m_path_label, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_path_text = new wxTextCtrl(this, ID_TEXTCTRL_WATCH_FOLDER_PATH, wxEmptyString);
    pathRow->Add(m_path_text, 1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_path_button = new wxButton(this, ID_BUTTON_WATCH_FOLDER_PATH, _("..."), wxDefaultPosition,
                                 wxSize(30, 24), wxBU_EXACTFIT);
    // The theme's padding may not leave room for "..." in 30 pixels: never hide the label.
    m_path_button->SetMinSize(wxSize(std::max(30, m_path_button->GetBestSize().GetWidth()), 24));
    pathRow->Add(m_path_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_add_button = new wxButton(this, ID_BUTTON_ADD, _("Add"));
    if (ShowToolTips())
        m_add_button->SetToolTip(_("add a folder to album"));
    pathRow->Add(m_add_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);

    wxBoxSizer* treeRow = new wxBoxSizer(wxHORIZONTAL);
    m_main_sizer->Add(treeRow, 0, wxGROW | wxALL, kBorder);
    treeRow->AddStretchSpacer();
    m_add_tree_button = new wxButton(this, ID_BUTTON_ADD_TREE, _("Add_Tree"));
    if (ShowToolTips())
        m_add_tree_button->SetToolTip(_("add a sub folders to album"));
    treeRow->Add(m_add_tree_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);

    m_list_sizer = new wxBoxSizer(wxVERTICAL);
    m_main_sizer->Add(m_list_sizer, 1, wxGROW | wxALL, kBorder);
    m_list_sizer->Add(new wxStaticText(this, wxID_STATIC, _("Watch folder List:")), 0,
                      wxALIGN_LEFT | wxALL, kBorder);
    m_grid_sizer = new wxBoxSizer(wxHORIZONTAL);
    m_list_sizer->Add(m_grid_sizer, 1, wxGROW | wxALL, kBorder);
    m_grid = new wxGrid(this, ID_GRID_WATCH_FOLDERS, wxDefaultPosition, wxSize(500, 500),
                        wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    m_grid->SetDefaultRowSize(25);
    m_grid->SetColLabelSize(25);
    m_grid->SetRowLabelSize(0);
    // One placeholder row and column; UpdateGrid deletes every row before filling. Row selection
    // mode makes a click select a whole row, which OnButtonDeleteClick reads through IsInSelection
    // on column 0.
    m_grid->CreateGrid(1, 1, wxGrid::wxGridSelectRows);
    m_grid->SetColSize(0, 500);
    m_grid->SetColLabelValue(0, _("folder name"));
    m_grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    m_grid->SetReadOnly(0, 0);
    m_grid_sizer->Add(m_grid, 1, wxGROW | wxALL, kBorder);
    m_delete_button = new wxButton(this, ID_BUTTON_DELETE, _("Delete"));
    if (ShowToolTips())
        m_delete_button->SetToolTip(_("Delete folders from album"));
    m_grid_sizer->Add(m_delete_button, 0, wxALIGN_TOP | wxALL, kBorder);

    wxBoxSizer* closeRow = new wxBoxSizer(wxHORIZONTAL);
    m_main_sizer->Add(closeRow, 0, wxGROW | wxALL, kBorder);
    closeRow->AddStretchSpacer();
    m_close_button = new wxButton(this, ID_BUTTON_CLOSE, _("OK"));
    closeRow->Add(m_close_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);

    // The single field shows each folder while a tree is walked and is emptied afterwards.
    m_status_bar = new wxStatusBar(this, ID_STATUSBAR, wxSTB_SIZEGRIP | wxNO_BORDER);
    m_status_bar->SetFieldsCount(1);
    SetStatusBar(m_status_bar);

    // The callback receives one folder, checks and inserts it as the Add button does, then reloads
    // the grid; it does not post the update command to the owner.
    SetDropTarget(new DnDFile([this](const wxString& folder) {
        AddWatchFolderEntry(folder);
        UpdateGrid();
    }));
    // Fills the grid at once; without a database or list, as after the default constructor, the
    // grid is left with no rows.
    UpdateGrid();
}

wxArrayString frmWatchFolders::GetWatchFolders() const
{
    wxArrayString folders;
    // Without a list the result is an empty array.
    if (!m_watch_list)
        return folders;
    for (const WatchRec* rec : *m_watch_list)
        folders.Add(rec->m_dir);
    return folders;
}

void frmWatchFolders::AddWatchFolderEntry(wxString folder)
{
    folder = FilePath::AddPathSeparator(folder);
    if (!wxFileName::DirExists(folder)) {
        ShowMessageBox(wxString::Format(_("Don't exist directory (%s)"), folder), _("Clipfolio"),
                       wxOK | wxICON_ERROR);
        return;
    }
    // Remembered once the folder exists but before the duplicate check, so a folder already in
    // WATCH is still offered thumbnails at close; each new add replaces the previous one.
    m_pending_folder = folder;
    // Only the result 1 counts as already present; any other result goes on to the insert.
    if (m_db && m_db->ExistsWatchFolder(folder, true) == 1) {
        ShowMessageBox(wxString::Format(_("Folder is already exist in DB(%s)"), folder),
                       _("Clipfolio"), wxOK | wxICON_ERROR);
        return;
    }
    InsertWatchFolder(folder);
}

void frmWatchFolders::AddWatchFolderTreeEntry(wxString folder)
{
    folder = FilePath::AddPathSeparator(folder);
    if (!wxFileName::DirExists(folder)) {
        ShowMessageBox(wxString::Format(_("Don't exist directory (%s)"), folder), _("Clipfolio"),
                       wxOK | wxICON_ERROR);
        return;
    }
    m_pending_folder = folder;
    // The flag makes OnCloseWindow veto a user close, and the disabled controls keep another add
    // or delete from starting during the walk.
    m_walking_tree = true;
    EnableGUI(false);
    wxArrayString tree;
    FilePath::GetFolderTree(folder, &tree);

    // The walk yields, so anything may happen meanwhile: a drop reloads the list, the
    // main window's shut-down destroys this window. The walk holds only its own copy
    // of the folders and looks at the window again only while it still exists.
    const LiveWindow<frmWatchFolders> self(this);
    for (const wxString& entry : tree) {
        // Each step yields to the event loop; when the window was destroyed meanwhile, the walk
        // returns at once and touches no member.
        if (!self.YieldAlive())
            return;
        m_status_bar->SetStatusText(entry, 0);
        // Folders already in WATCH are skipped without a message, unlike in the single add.
        if (m_db && m_db->ExistsWatchFolder(entry, true) == 1)
            continue;
        InsertWatchFolder(entry);
    }
    m_status_bar->SetStatusText(wxEmptyString, 0);
    EnableGUI(true);
    m_walking_tree = false;
}

void frmWatchFolders::InsertWatchFolder(const wxString& folder)
{
    // Without a database or list nothing is inserted and nothing is reported.
    if (!m_db || !m_watch_list)
        return;
    m_db->InsertWatchFolder(folder, false, *m_watch_list);
}

void frmWatchFolders::UpdateGrid()
{
    if (!m_grid)
        return;
    // Removes the placeholder row from CreateControls and every row of the previous fill.
    if (m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
    m_grid->BeginBatch();
    if (m_db && m_watch_list) {
        // The list is reloaded from WATCH first, so the grid follows the database's content and
        // order, not the order of insertion.
        m_db->SelectFromWatch(*m_watch_list);
        for (const WatchRec* rec : *m_watch_list) {
            m_grid->AppendRows(1);
            const int row = m_grid->GetNumberRows() - 1;
            m_grid->SetCellValue(row, 0, rec->m_dir);
            m_grid->SetReadOnly(row, 0);
        }
    }
    m_grid->EndBatch();
}

void frmWatchFolders::SelectRowOf(const wxString& folder)
{
    // Clearing first leaves at most one row selected; when no row matches, none is.
    m_grid->ClearSelection();
    for (int row = 0; row < m_grid->GetNumberRows(); ++row) {
        if (m_grid->GetCellValue(row, 0) == folder) {
            m_grid->SelectRow(row);
            return;
        }
    }
}

void frmWatchFolders::UpdateCheckAndClose()
{
    if (!m_pending_folder.empty()) {
        const int answer =
            ShowMessageBox(wxString::Format(_("Create Thumbnail? %s folder."), m_pending_folder),
                           _("Clipfolio"), wxYES_NO | wxICON_QUESTION);
        if (answer == wxYES)
            PostUpdateCheck(m_pending_folder);
    }
    // Cleared whatever the answer: OnButtonClose calls this and then Close, whose handler calls it
    // again, and the empty folder keeps the question from being asked twice.
    m_pending_folder.clear();
}

void frmWatchFolders::EnableGUI(bool enable)
{
    // The path box and its "..." button are not in the list and stay enabled; the null checks
    // cover calls made before CreateControls.
    wxWindow* const controls[] = {m_add_button, m_add_tree_button, m_delete_button, m_close_button,
                                  m_grid};
    for (wxWindow* control : controls)
        if (control)
            control->Enable(enable);
}

void frmWatchFolders::PostUpdateCheck(const wxString& folder)
{
    if (!m_owner)
        return;
    // A menu-command event with this id, carrying the folder in its string; adds and deletes post
    // it with an empty string.
    wxCommandEvent command(wxEVT_COMMAND_MENU_SELECTED, ID_FRMWATCHFOLDERS_UPDATE_CHECK);
    command.SetString(folder);
    // Queued, not sent: the owner handles it after the current handler returns.
    m_owner->GetEventHandler()->AddPendingEvent(command);
}

void frmWatchFolders::ReadConfig(wxConfigBase* config)
{
    if (!config || !m_path_text)
        return;
    // A missing key leaves the box empty.
    m_path_text->SetValue(config->Read(kAddPathKey, wxEmptyString));
}

void frmWatchFolders::WriteConfig(wxConfigBase* config)
{
    if (!config || !m_path_text)
        return;
    config->Write(kAddPathKey, m_path_text->GetValue());
}

void frmWatchFolders::OnButtonAddClick(wxCommandEvent& event)
{
    const wxString text = m_path_text->GetValue();
    // Trim(true) strips trailing blanks from a copy, so a box holding only spaces adds nothing,
    // while the untrimmed text is what gets passed on.
    if (!wxString(text).Trim(true).empty())
        AddWatchFolderEntry(text);
    // The grid is reloaded and the owner notified even when nothing was added.
    UpdateGrid();
    PostUpdateCheck(wxEmptyString);
}

void frmWatchFolders::OnButtonAddTreeClick(wxCommandEvent& event)
{
    const wxString text = m_path_text->GetValue();
    if (!wxString(text).Trim(true).empty()) {
        // The tree walk yields and the window may be destroyed during it; the check keeps
        // UpdateGrid and the post from running on a destroyed window.
        const LiveWindow<frmWatchFolders> self(this);
        AddWatchFolderTreeEntry(text);
        if (!self.Alive())
            return;
    }
    UpdateGrid();
    PostUpdateCheck(wxEmptyString);
}

void frmWatchFolders::OnButtonDeleteClick(wxCommandEvent& event)
{
    wxString thumbRoot;
    // The thumbnail root comes from the settings window only while that window is open; otherwise
    // it stays empty and DeleteWatchFolder leaves the thumbnail files alone.
    if (frmConfig* settings =
            wxDynamicCast(wxWindow::FindWindowById(frmConfig::ID_FRMCONFIG), frmConfig))
        thumbRoot = settings->GetThumbDir();
    // The grid keeps its rows until UpdateGrid at the end, so these row numbers stay valid through
    // the loop.
    const int rows = m_grid->GetNumberRows();

    const int answer = ShowMessageBox(_("The watch folders will be deleted OK?"), _("Message"),
                                      wxYES_NO | wxICON_EXCLAMATION, this);
    if (answer == wxYES) {
        EnableGUI(false);
        // The folder is the selected row's own text: the list may have been reloaded in
        // another order (by the main window) since the grid was filled.
        for (int row = rows - 1; row >= 0; --row) {
            if (m_grid->IsInSelection(row, 0))
                DeleteWatchFolder(m_grid->GetCellValue(row, 0), thumbRoot);
        }
        // One notice goes to the owner after all selected folders are gone.
        PostUpdateCheck(wxEmptyString);
        EnableGUI(true);
    }
    // Runs on No as well, which also drops the selection.
    UpdateGrid();
}

void frmWatchFolders::DeleteWatchFolder(const wxString& folder, const wxString& thumbRoot)
{
    // An empty folder text, as from an empty cell, deletes nothing.
    if (!m_db || folder.empty())
        return;
    if (!thumbRoot.empty())
        m_db->DeleteThumbFilesByFolder(folder, thumbRoot, DataRecordParser::m_style_movie, false);
    // A non-zero result stops the chain: when the MOVIE rows cannot be deleted, the WATCH row and
    // the list record stay.
    if (m_db->DeleteMovieRec(folder) != 0)
        return;
    if (m_db->DeleteWatchRec(folder) != 0 || !m_watch_list)
        return;
    // Only the first record with exactly that DIR leaves the list.
    for (WatchRecList::compatibility_iterator node = m_watch_list->GetFirst(); node;
         node = node->GetNext()) {
        if (node->GetData()->m_dir == folder) {
            m_watch_list->DeleteNode(node);
            return;
        }
    }
}

void frmWatchFolders::OnButtonWatchFolderPathClick(wxCommandEvent& event)
{
    ChooserRequest request;
    request.parent = this;
    request.message = _("choose a watch folder");
    request.defaultDir = m_path_text->GetValue();
    const wxString dir = ChooseDirectory(request);
    // An empty result, as on cancel, leaves the box as it was.
    if (!dir.empty())
        m_path_text->SetValue(dir);
}

void frmWatchFolders::OnButtonClose(wxCommandEvent& event)
{
    UpdateCheckAndClose();
    // Close(false) lets OnCloseWindow veto, which it does while a tree is being walked.
    Close(false);
}

void frmWatchFolders::OnCloseWindow(wxCloseEvent& event)
{
    // A tree walk in progress would go on inside a window that is gone.
    if (m_walking_tree && event.CanVeto()) {
        // Only a close that can be vetoed is refused; a forced close goes on to destroy the
        // window, and the walk then stops at its next yield.
        event.Veto();
        return;
    }
    UpdateCheckAndClose();
    // Skip hands the event on to the default handler, which destroys the frame.
    event.Skip();
}

wxBitmap frmWatchFolders::GetBitmapResource(const wxString& name) { return wxNullBitmap; }

wxIcon frmWatchFolders::GetIconResource(const wxString& name) { return wxNullIcon; }

bool frmWatchFolders::ShowToolTips() { return true; }
