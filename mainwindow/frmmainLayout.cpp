// The main window's face: menus, the top bar, the folder pane, the album notebook and
// the score panel, the status bar; button images, context menus and the sash rule.
#include "frmmain.h"

#include "BrowserTabDataManager.h"
#include "DataRecordParser.h"
#include "FrameGeometry.h"
#include "ToolkitMinSize.h"
#include "UpdateHooks.h"
#include "frmconfig.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dirctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/splitter.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/wrapsizer.h>

#include <algorithm>
#include <memory>

wxString SUPPORT_URL;

namespace {

const int kBorder = 5;
const wxString kBitmapNames[] = {"search_off.png",      "search_on.png",      "dirty.png",
                                 "updatealbum_off.png", "updatealbum_on.png", "logo.png",
                                 "makealbum_off.png",   "makealbum_on.png",   "stop_off.png",
                                 "stop_on.png"};

// A popup copy of a menu of the menu bar: same ids, labels, kinds and enabled states,
// so a chosen item arrives as the menu bar's command. (A menu attached to the menu
// bar cannot be popped up itself.)
std::unique_ptr<wxMenu> PopupCopy(const wxMenu& menu)
{
    auto copy = std::make_unique<wxMenu>();
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator()) {
            copy->AppendSeparator();
            continue;
        }
        wxMenuItem* added =
            copy->Append(item->GetId(), item->GetItemLabel(), item->GetHelp(), item->GetKind());
        added->Enable(item->IsEnabled());
        if (item->IsCheckable())
            added->Check(item->IsChecked());
    }
    return copy;
}

// A menu item whose help text is empty, also for a stock id: the framework fills an
// empty help text of a stock id (wxID_ABOUT: "Show about dialog") with its own, which
// then shows in the status bar while the item is highlighted.
class PlainMenuItem : public wxMenuItem {
public:
    PlainMenuItem(wxMenu* menu, int id, const wxString& label)
        : wxMenuItem(menu, id, label, wxEmptyString, wxITEM_NORMAL)
    {
        m_help.clear();
    }
};

// The width a score label needs for every text it shows: no mark up to five marks, with
// the placeholders of the missing ones. A label's own text extent leaves out the
// toolkit's padding, so the label is asked for its best size with each text.
int ScoreLabelWidth(wxStaticText& label, int atLeast)
{
    int width = atLeast;
    const wxString shown = label.GetLabel();
    for (int score = 0; score <= 5; ++score) {
        label.SetLabel(DataRecordParser::ParseScore(wxString::Format("%d", score), true));
        label.InvalidateBestSize();
        width = std::max({width, label.GetBestSize().GetWidth(),
                          label.GetTextExtent(label.GetLabel()).GetWidth()});
    }
    label.SetLabel(shown);
    label.InvalidateBestSize();
    return width;
}

wxMenuItem* AppendPlain(wxMenu* menu, int id, const wxString& label)
{
    return menu->Append(new PlainMenuItem(menu, id, label));
}

} // namespace

void frmMain::CreateControls()
{
    wxMenuBar* menuBar = new wxMenuBar;
    CreateFileMenu(menuBar);
    CreateWatchDirCtrlMenu(menuBar);
    CreateMovieMenu(menuBar);
    CreateSkinsMenu(menuBar);
    CreateHelpMenu(menuBar);
    SetMenuBar(menuBar);

    m_frame_sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_frame_sizer);

    CreateTopBar();
    CreateOuterSplitter();
    wxPanel* folderPanel = CreateFolderPanel();
    CreateAlbumPane();
    CreateScorePanel();

    // Every control keeps at least the room the toolkit needs, at every size the window
    // can be made and wherever the sashes are put (asked before the panes are laid out).
    RaiseMinSizesToToolkit(this);
    // The panes and the splitters are never made smaller than their controls need, and
    // the frame not smaller than all of them.
    KeepPanesWhole(folderPanel);

    m_splitter2->SplitHorizontally(m_notebook, m_score_panel, 0);
    m_splitter1->SplitVertically(folderPanel, m_splitter2, 200);
    m_main_sizer->Add(m_splitter1, 1, wxEXPAND, kBorder);

    CreateMainStatusBar();

    m_search_combo->Connect(ID_COMBOBOX_SEARCH, wxEVT_KEY_DOWN,
                            wxKeyEventHandler(frmMain::OnKeyDown), nullptr, this);
    m_myvideo_button->Show(true);
    m_home_button->Show(false);
    m_desktop_button->Show(false);
    m_notebook->SetTabCtrlHeight(0);
    m_menu_skins.reset(GetMenuBar()->Remove(3));
    SetMinSize(wxSize(800, 250));
    GetMenuBar()->SetMenuLabel(3, _("Help_Windows"));

    KeepFrameMinSize();
}

void frmMain::CreateFileMenu(wxMenuBar* menuBar)
{
    m_menu_file = new wxMenu;
    AppendPlain(m_menu_file, ID_MENUITEM_SHOW_HTML, _("&Show Html View"));
    m_menu_file->AppendSeparator();
    AppendPlain(m_menu_file, ID_MENUITEM_COMMON_SETTING, _("C&ommon setting"));
    m_menu_file->AppendSeparator();
    AppendPlain(m_menu_file, ID_MENUITEM_INITIALIZE_SETTING, _("&Initialize Setting"));
    m_menu_file->AppendSeparator();
    AppendPlain(m_menu_file, ID_MENUITEM_EXIT, _("e&Xit"));
    menuBar->Append(m_menu_file, _("&File"));
}

void frmMain::CreateWatchDirCtrlMenu(wxMenuBar* menuBar)
{
    m_menu_watch_dir = new wxMenu;
    AppendPlain(m_menu_watch_dir, ID_MENUITEM_CREATE_THUMBNAIL, _("Create &Thumbnail"));
    AppendPlain(m_menu_watch_dir, ID_MENUITEM_EDIT_WATCH_FOLDER, _("Edit watch &folder"));
    m_menu_watch_dir->AppendSeparator();
    AppendPlain(m_menu_watch_dir, ID_MENUITEM_OPEN_FOLDER, _("&Open movie folder"));
    menuBar->Append(m_menu_watch_dir, _("&WatchDirCtrl"));
}

void frmMain::CreateMovieMenu(wxMenuBar* menuBar)
{
    m_menu_movie = new wxMenu;
    AppendPlain(m_menu_movie, ID_MENUITEM_PLAY_MOVIE, _("&Play Movie"));
    AppendPlain(m_menu_movie, ID_MENUITEM_OPEN_MOVIE_FOLDER, _("&Open movie folder"));
    m_menu_movie->AppendSeparator();
    AppendPlain(m_menu_movie, ID_MENUITEM_RECREATE_THUMBNAIL, _("&ReCreate Thumbnail 1"));
    AppendPlain(m_menu_movie, ID_MENUITEM_RECREATE_THUMBNAIL2, _("&ReCreate Thumbnail 2"));
    m_menu_movie->AppendSeparator();
    AppendPlain(m_menu_movie, ID_MENUITEM_REMOVE_MOVIE_FILE, _("&Remove movie file"));
    menuBar->Append(m_menu_movie, _("&Movie"));
}

void frmMain::CreateSkinsMenu(wxMenuBar* menuBar)
{
    // Owned by the menu bar until CreateControls takes it out again.
    wxMenu* skins = new wxMenu;
    menuBar->Append(skins, _("&Skins"));
}

void frmMain::CreateHelpMenu(wxMenuBar* menuBar)
{
    m_menu_help = new wxMenu;
    AppendPlain(m_menu_help, ID_MENUITEM_MANUAL, _("&Manual"));
    AppendPlain(m_menu_help, ID_MENUITEM_SUPPORT, _("&Support"));
    AppendPlain(m_menu_help, ID_MENUITEM_UPDATE, _("&Update"));
    m_menu_help->AppendSeparator();
    AppendPlain(m_menu_help, wxID_ABOUT, _("&About"));
    menuBar->Append(m_menu_help, _("&Help"));
}

void frmMain::CreateTopBar()
{
    // The top bar: its controls are children of the frame itself.
    wxStaticBox* topBox = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    wxStaticBoxSizer* topSizer = new wxStaticBoxSizer(topBox, wxHORIZONTAL);
    m_frame_sizer->Add(topSizer, 0, wxEXPAND, kBorder);
    topSizer->Add(new wxStaticText(this, wxID_STATIC, _("SORT:")), 0,
                  wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, kBorder);
    m_sort_choice = new wxChoice(this, ID_CHOICE_SORT_MOVIE);
    topSizer->Add(m_sort_choice, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, kBorder);
    topSizer->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, kBorder);
    topSizer->Add(new wxStaticText(this, wxID_STATIC, _("Filter:")), 0,
                  wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, kBorder);
    m_search_combo = new wxComboBox(this, ID_COMBOBOX_SEARCH, wxEmptyString, wxDefaultPosition,
                                    wxSize(130, -1), 0, nullptr, wxCB_DROPDOWN);
    topSizer->Add(m_search_combo, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, kBorder);
    // GTK's button padding would hide the label at this width without the exact fit.
    m_clear_button = new wxButton(this, ID_BUTTON_CLEAR, _("CLR"), wxDefaultPosition,
                                  wxSize(34, -1), wxBU_EXACTFIT);
    if (ShowToolTips())
        m_clear_button->SetToolTip(_("CLR"));
    topSizer->Add(m_clear_button, 0, wxALIGN_CENTER_VERTICAL | wxTOP, kBorder);
    m_search_button = NewBitmapButton(this, ID_BUTTON_SEARCH, "search", _("Refresh"));
    topSizer->Add(m_search_button, 0, wxALIGN_CENTER_VERTICAL | wxTOP, kBorder);
    m_count_label = new wxStaticText(this, wxID_STATIC, _("0ken"));
    topSizer->Add(m_count_label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP, kBorder);
    topSizer->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_dirty_marker = new wxStaticBitmap(this, ID_STATICBITMAP_DIRTY, GetBitmapResource("dirty.png"),
                                        wxDefaultPosition, wxSize(16, 16), 0);
    topSizer->Add(m_dirty_marker, 0, wxALIGN_CENTER_VERTICAL | wxTOP, kBorder);
    m_update_button = NewBitmapButton(this, ID_BUTTON_CREATE_THUMBNAIL, "updatealbum",
                                      _("CreateThumbnail  tooltip"));
    topSizer->Add(m_update_button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP, kBorder);
    topSizer->Add(new wxStaticBitmap(this, ID_STATICBITMAP_LOGO, GetBitmapResource("logo.png"),
                                     wxDefaultPosition, wxSize(240, 34), 0),
                  0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, kBorder);
}

void frmMain::CreateOuterSplitter()
{
    m_main_sizer = new wxBoxSizer(wxVERTICAL);
    m_frame_sizer->Add(m_main_sizer, 1, wxEXPAND, kBorder);
    m_splitter1 =
        new wxSplitterWindow(this, ID_SPLITTERWINDOW1, wxDefaultPosition, wxDefaultSize, 0);
    m_splitter1->SetMinimumPaneSize(90);
}

wxPanel* frmMain::CreateFolderPanel()
{
    wxPanel* folderPanel = new wxPanel(m_splitter1, ID_PANEL_FOLDER, wxDefaultPosition,
                                       wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    wxBoxSizer* folderSizer = new wxBoxSizer(wxVERTICAL);
    folderPanel->SetSizer(folderSizer);
    // GTK's controls are wider than the pane's default width: "Bold" wraps below the
    // choice instead of being cut off.
    wxWrapSizer* folderBar = new wxWrapSizer(wxHORIZONTAL);
    folderSizer->Add(folderBar, 0, wxEXPAND | wxTOP | wxBOTTOM, kBorder);
    wxArrayString subfolderItems;
    subfolderItems.Add(_("single folder"));
    subfolderItems.Add(_("sub folders"));
    subfolderItems.Add(_("all folders"));
    m_subfolder_choice = new wxChoice(folderPanel, ID_CHOICE_SUBFOLDER, wxDefaultPosition,
                                      wxDefaultSize, subfolderItems);
    folderBar->Add(m_subfolder_choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_bold_check = new wxCheckBox(folderPanel, ID_CHECKBOX_BOLD, _("Bold"));
    m_bold_check->SetValue(false);
    if (ShowToolTips())
        m_bold_check->SetToolTip(_("Bold"));
    folderBar->Add(m_bold_check, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP, kBorder);
    m_dir_ctrl =
        new wxGenericDirCtrl(folderPanel, ID_GENERICDIRCTRL, wxEmptyString, wxDefaultPosition,
                             wxDefaultSize, wxDIRCTRL_DIR_ONLY, "All files (*.*)|*.*", 0);
    folderSizer->Add(m_dir_ctrl, 1, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
    m_desktop_button = NewFolderButton(folderPanel, ID_BUTTON_DESKTOP, _("Desktop"));
    folderSizer->Add(m_desktop_button, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
    m_myvideo_button = NewFolderButton(folderPanel, ID_BUTTON_MYDOCUMENTS, _("My Video"));
    folderSizer->Add(m_myvideo_button, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
    m_home_button = NewFolderButton(folderPanel, ID_BUTTON_HOME, _("Home"));
    folderSizer->Add(m_home_button, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
    return folderPanel;
}

void frmMain::CreateAlbumPane()
{
    m_splitter2 =
        new wxSplitterWindow(m_splitter1, ID_SPLITTERWINDOW2, wxDefaultPosition, wxDefaultSize, 0);
    m_splitter2->SetMinimumPaneSize(44);
    m_notebook = new wxAuiNotebook(m_splitter2, ID_AUINOTEBOOK_BROWSER, wxDefaultPosition,
                                   wxDefaultSize, wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS);
}

void frmMain::CreateScorePanel()
{
    m_score_panel = new wxPanel(m_splitter2, ID_PANEL_SCORE, wxDefaultPosition, wxDefaultSize,
                                wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    wxBoxSizer* scoreSizer = new wxBoxSizer(wxVERTICAL);
    m_score_panel->SetSizer(scoreSizer);
    wxBoxSizer* scoreRow = new wxBoxSizer(wxHORIZONTAL);
    scoreSizer->Add(scoreRow, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
    scoreRow->Add(new wxStaticText(m_score_panel, wxID_STATIC, _("Score:")), 0,
                  wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, kBorder);
    // At least 52 pixels, and as wide as its widest text (five marks or five placeholders
    // in this font), which it must never clip; its width stays when its text changes.
    m_score_label = new wxStaticText(m_score_panel, wxID_STATIC, wxEmptyString, wxDefaultPosition,
                                     wxSize(52, -1), wxST_NO_AUTORESIZE);
    m_score_label->SetForegroundColour(wxColour(255, 0, 0));
    m_score_label->SetMinSize(wxSize(ScoreLabelWidth(*m_score_label, 52), -1));
    scoreRow->Add(m_score_label, 0, wxALIGN_CENTER_VERTICAL, kBorder);
    m_score_spin = new wxSpinButton(m_score_panel, ID_SPINBUTTON_SCORE, wxDefaultPosition,
                                    wxDefaultSize, wxSP_VERTICAL);
    if (ShowToolTips())
        m_score_spin->SetToolTip(_("change move score"));
    m_score_spin->SetRange(0, 100);
    // GTK sends no arrow event at a limit: from the middle both arrows always report.
    m_score_spin->SetValue(kScoreSpinMiddle);
    scoreRow->Add(m_score_spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    scoreRow->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, kBorder);
    scoreRow->Add(new wxStaticText(m_score_panel, wxID_STATIC, _("Comment:")), 0,
                  wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, kBorder);
    m_comment_text = new wxTextCtrl(m_score_panel, ID_TEXTCTRL_COMMENT, wxEmptyString);
    scoreRow->Add(m_comment_text, 1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_commit_button = new wxButton(m_score_panel, ID_BUTTON_COMMENT_COMMIT, _("Commit"));
    if (ShowToolTips())
        m_commit_button->SetToolTip(_("Commit"));
    scoreRow->Add(m_commit_button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM,
                  kBorder);
    scoreRow->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, kBorder);
    m_album_button = NewBitmapButton(m_score_panel, ID_BUTTON_CREATE_FOLDER_ALBUM, "makealbum",
                                     _("CreateFolderAlbum tooltip"));
    scoreRow->Add(m_album_button, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, kBorder);
    m_tree_check = new wxCheckBox(m_score_panel, ID_CHECKBOX_TREE, _("tree"));
    m_tree_check->SetValue(false);
    if (ShowToolTips())
        m_tree_check->SetToolTip(_("include subtree"));
    scoreRow->Add(m_tree_check, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kBorder);
    m_stop_button = NewBitmapButton(m_score_panel, ID_BUTTON_STOP, "stop", _("Stop"));
    scoreRow->Add(m_stop_button, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, kBorder);
    m_info_text = new wxTextCtrl(m_score_panel, ID_TEXTCTRL_INFO, wxEmptyString, wxDefaultPosition,
                                 wxDefaultSize, wxTE_MULTILINE);
    scoreSizer->Add(m_info_text, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
}

void frmMain::CreateMainStatusBar()
{
    m_status_bar = new wxStatusBar(this, ID_STATUSBAR, wxST_SIZEGRIP | wxNO_BORDER);
    m_status_bar->SetFieldsCount(1);
    SetStatusBar(m_status_bar);
}

void frmMain::KeepPanesWhole(wxWindow* folderPanel)
{
    // The folder tree and an album page scroll: a scrolled window's smallest size is
    // enough for each (the information text is one).
    const wxSize scrolled = ToolkitMinimumSize(m_info_text);
    m_dir_ctrl->SetMinSize(scrolled);
    m_notebook->SetMinSize(wxSize(scrolled.GetWidth(), std::max(scrolled.GetHeight(), 44)));
    folderPanel->SetMinSize(folderPanel->GetBestSize());
    m_score_panel->SetMinSize(m_score_panel->GetBestSize());

    // The splitters keep each pane at its minimum wherever the sash is asked to go.
    const wxSize notebook = m_notebook->GetMinSize();
    const wxSize score = m_score_panel->GetMinSize();
    const wxSize inner = StackedPanesMinSize(notebook, score, m_splitter2->GetSashSize());
    m_splitter2->SetMinSize(inner);
    const wxSize folder = folderPanel->GetMinSize();
    m_splitter1->SetMinSize(SideBySidePanesMinSize(folder, inner, m_splitter1->GetSashSize()));
}

void frmMain::KeepFrameMinSize()
{
    if (!m_frame_sizer)
        return;
    // The frame's outer size for its content: with the menu bar, the status bar and, once
    // the window manager has said how large they are, its decorations.
    const wxSize content = ClientToWindowSize(m_frame_sizer->GetMinSize());
    const wxSize wanted(std::max(content.GetWidth(), 800), std::max(content.GetHeight(), 250));
    if (GetMinSize() != wanted)
        SetMinSize(wanted);
}

wxBitmapButton* frmMain::NewBitmapButton(wxWindow* parent, wxWindowID id, const wxString& image,
                                         const wxString& tooltip)
{
    wxBitmapButton* button = new wxBitmapButton(parent, id, GetBitmapResource(image + "_off.png"),
                                                wxDefaultPosition, wxDefaultSize, 0);
    const wxBitmap on = GetBitmapResource(image + "_on.png");
    button->SetBitmapPressed(on);
    button->SetBitmapDisabled(on);
    if (ShowToolTips())
        button->SetToolTip(tooltip);
    return button;
}

wxButton* frmMain::NewFolderButton(wxWindow* parent, wxWindowID id, const wxString& label)
{
    wxButton* button = new wxButton(parent, id, label);
    if (ShowToolTips())
        button->SetToolTip(label);
    return button;
}

wxBitmap frmMain::GetBitmapResource(const wxString& name)
{
    for (const wxString& known : kBitmapNames) {
        if (name == known)
            return wxBitmap(name, wxBITMAP_TYPE_PNG);
    }
    return wxNullBitmap;
}

wxIcon frmMain::GetIconResource(const wxString& name) { return wxNullIcon; }

bool frmMain::ShowToolTips() { return true; }

void frmMain::ShowContextMenuMovie(const wxPoint& pos)
{
    std::unique_ptr<wxMenu> menu = PopupCopy(*m_menu_movie);
    PopupMenu(menu.get(), pos);
}

void frmMain::ShowContextMenuDirCtrl(const wxPoint& pos)
{
    std::unique_ptr<wxMenu> menu = PopupCopy(*m_menu_watch_dir);
    PopupMenu(menu.get(), pos);
}

void frmMain::OnContextMenu(wxContextMenuEvent& event)
{
    const wxPoint position = event.GetPosition();
    const wxPoint point =
        IsKeyboardMenuRequest(position) ? KeyboardMenuPoint(GetSize()) : ScreenToClient(position);
    const bool folderControl =
        event.GetId() == ID_GENERICDIRCTRL || (m_dir_tree && event.GetEventObject() == m_dir_tree);
    if (folderControl)
        ShowContextMenuDirCtrl(point);
    else
        ShowContextMenuMovie(point);
    event.Skip();
}

void frmMain::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // The decorations' size is known only once the window manager has framed the window.
    KeepFrameMinSize();
    if (m_splitter2)
        m_splitter2->SetSashPosition(
            SashPositionFromBottom(GetSize().GetHeight(), m_sash_from_bottom), true);
}

void frmMain::OnSplitterwindow2SashPosChanged(wxSplitterEvent& event)
{
    event.Skip();
    if (m_splitter2)
        m_sash_from_bottom = SashDistanceFromBottom(GetSize().GetHeight(), event.GetSashPosition());
}

void frmMain::OnAuinotebookBrowserPageClose(wxAuiNotebookEvent& event)
{
    const int page = m_notebook->GetSelection();
    if (page >= 0 && m_tab_manager) {
        const size_t pagesBefore = m_notebook->GetPageCount();
        m_tab_manager->DeleteBrowserTabId(m_notebook->GetPage(page)->GetId());
        // The page is gone already: the notebook must not close a page as well.
        if (m_notebook->GetPageCount() < pagesBefore)
            event.Veto();
    }
    event.Skip();
}

void frmMain::OnMenuitemCommonSettingClick(wxCommandEvent& event)
{
    if (m_frm_config)
        m_frm_config->Show();
}

void frmMain::OnMenuitemSupportClick(wxCommandEvent& event)
{
    if (!SUPPORT_URL.empty())
        CurrentUpdateHooks().openBrowser(SUPPORT_URL);
}

void frmMain::CheckViewType()
{
    if (!m_menu_skins)
        return;
    const wxMenuItemList items = m_menu_skins->GetMenuItems();
    for (wxMenuItem* item : items) {
        if (!item->IsCheckable())
            continue;
        item->Check(false);
        const bool ticked = m_view_type == 1 ? item->GetId() == ID_MENUITEM_VIEW_TYPE1
                                             : item->GetId() == ID_MENUITEM_VIEW_TYPE2;
        if (ticked)
            item->Check(true);
    }
}
