// The album view: showing a folder's page, selection, search, sort, score and comment.
#include "frmmain.h"

#include "AlbumRecords.h"
#include "AlbumViewRules.h"
#include "BrowserTabDataManager.h"
#include "DataRecordParser.h"
#include "DbAccessor.h"
#include "FilePath.h"
#include "MessageBox.h"
#include "ProgramValues.h"
#include "ScoreTable.h"
#include "SearchHistory.h"
#include "ShellFolders.h"
#include "Util.h"
#include "frmconfig.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dirctrl.h>
#include <wx/filefn.h>
#include <wx/htmllbox.h>
#include <wx/spinbutt.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <memory>

namespace {

// Sets the busy flag for the life of the object and clears it on every way out.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
    ~BusyScope() { m_busy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_busy;
};

} // namespace

// --- Helpers ---------------------------------------------------------------------------

int frmMain::SubfolderChoice() const { return m_subfolder_choice->GetSelection(); }

void frmMain::QueryAlbum(MovieRecList& list, const wxString& folder, const wxString& keyword)
{
    m_db->SelectFromMovie(list, folder, keyword, static_cast<SortMovie::SortMovieKey>(m_sort_key),
                          SubfolderChoice(), wxEmptyString, m_frm_config->GetManageImage());
}

void frmMain::QueryAlbum(AlbumRecords& records, const wxString& folder, const wxString& keyword)
{
    m_db->SelectAlbumRecords(records, folder, keyword,
                             static_cast<SortMovie::SortMovieKey>(m_sort_key), SubfolderChoice(),
                             m_frm_config->GetManageImage());
}

wxSimpleHtmlListBox* frmMain::AlbumPage(int id) const
{
    if (id < 0)
        return nullptr;
    return wxDynamicCast(m_notebook->FindWindow(id), wxSimpleHtmlListBox);
}

void frmMain::RemoveShownPage()
{
    if (m_notebook->GetPageCount() == 0)
        return;
    m_tab_manager->DeleteBrowserTabId(m_notebook->GetPage(0)->GetId());
    // A page without tab data is not left behind in the notebook either.
    if (m_notebook->GetPageCount() > 0)
        m_notebook->DeletePage(0);
}

void frmMain::RefreshShownPage() { RefreshWindow(m_view_type, m_search_combo->GetValue(), false); }

// --- Showing a folder ----------------------------------------------------------------------

void frmMain::RefreshWindow(int viewType, const wxString& keyword, bool exportHtml)
{
    if (m_busy)
        return;
    BusyScope busy(m_busy);
    CheckViewType();

    wxString folder = m_tab_manager->GetActiveBrowerTabFolderName();
    folder.Trim(true);
    if (folder.empty())
        return;
    bool found = false;
    const int id = m_tab_manager->GetBrowserTabId(folder, &found);
    if (!found)
        return;

    auto records = std::make_shared<AlbumRecords>();
    QueryAlbum(*records, AlbumView::QueryFolder(folder, SubfolderChoice()), keyword);

    BrowserTabDataItem* item = m_tab_manager->GetBrowserTabDataItem(id);
    if (!item) {
        ShowMessageBox(_("No tab data item."), _("Error"), wxOK | wxICON_ERROR, this);
        return;
    }
    wxSimpleHtmlListBox* page = AlbumPage(id);
    if (!page)
        return;
    int row = page->GetSelection();
    const wxString selectedPath = row >= 0 ? item->GetMoviePath(row) : wxString();

    // The page makes each row when it comes into view; the tab's paths are the records'.
    const wxString thumbRoot = m_frm_config->GetThumbDir();
    const int count = DataRecordParser::WriteAlbumFileList(*records, thumbRoot);
    auto rows = std::make_shared<const AlbumRowMaker>(thumbRoot, viewType);
    m_count_label->SetLabel(AlbumView::CountLabelText(count));
    m_tab_manager->RefreshBrowserTabId(id, records, rows);
    if (exportHtml) {
        wxArrayString allRows; // the exported page lists every row
        rows->AllRows(*records, allRows);
        CreateHtml(allRows);
    }
    if (row < 0)
        return;

    const int moved = item->FindMoviePath(selectedPath);
    if (moved >= 0 && moved != row) {
        wxCommandEvent reselect(wxEVT_MENU, ID_SELECT_ROW);
        reselect.SetInt(moved);
        wxPostEvent(this, reselect);
        row = moved;
    }
    m_score_label->SetLabel(
        DataRecordParser::ParseScore(records->Text(row, AlbumRecords::SCORE), true));
}

void frmMain::AddTabBrowserPage(const wxString& folder)
{
    BusyScope busy(m_busy);
    const wxString dir = FilePath::AddPathSeparator(folder);
    if (GetTabBrowserIndexByFolderPath(dir) != -1)
        return;
    RemoveShownPage();

    // Here "all folders" shows the folder with its sub folders.
    auto records = std::make_shared<AlbumRecords>();
    QueryAlbum(*records, dir, m_search_combo->GetValue());
    const wxString thumbRoot = m_frm_config->GetThumbDir();
    const int count = DataRecordParser::WriteAlbumFileList(*records, thumbRoot);
    m_count_label->SetLabel(AlbumView::CountLabelText(count));
    wxYieldIfNeeded();

    m_tab_manager->CreateNewBrowserTab(
        dir, records, std::make_shared<const AlbumRowMaker>(thumbRoot, m_view_type));
}

int frmMain::GetTabBrowserIndexByFolderPath(const wxString& folder)
{
    for (size_t page = 0; page < m_notebook->GetPageCount(); ++page) {
        if (BrowserTabDataManager::IsSameFolder(m_notebook->GetPageText(page), folder))
            return static_cast<int>(page);
    }
    return -1;
}

wxString frmMain::GetSelectedMoviePath()
{
    const int id = m_tab_manager->GetActiveBrowserTabId();
    if (id < 0)
        return wxString();
    BrowserTabDataItem* item = m_tab_manager->GetBrowserTabDataItem(id);
    wxSimpleHtmlListBox* page = AlbumPage(id);
    if (!item || !page)
        return wxString();
    return item->GetMoviePath(page->GetSelection());
}

void frmMain::RefreshGrid(const wxString& folder)
{
    if (folder != m_tab_manager->GetActiveBrowerTabFolderName())
        return;
    // A one-pixel sash move lays the page out again, so images written since are drawn.
    m_splitter1->SetSashPosition(AlbumView::JiggledSashPosition(m_splitter1->GetSashPosition()),
                                 true);
    wxYieldIfNeeded();
}

wxString frmMain::getPathFromItemId(const wxTreeItemId& item)
{
    // The control keeps each item's folder; joining the labels would give "//home/...".
    return AddSep(m_dir_ctrl->GetPath(item));
}

// --- Selection -----------------------------------------------------------------------------

void frmMain::OnLboxSelect(wxCommandEvent& event)
{
    BrowserTabDataItem* item = m_tab_manager->GetBrowserTabDataItem(event.GetId());
    if (!item)
        return;
    const wxString path = item->GetMoviePath(event.GetSelection());
    if (path.empty())
        return;
    MovieRecList movies;
    QueryAlbum(movies, path, m_search_combo->GetValue());
    // The path as folder also finds files whose names begin with this file's whole name:
    // the row is the one of exactly this path.
    const MovieRec* row = RecordOfPath(movies, path);
    const MovieRec movie = row ? *row : MovieRec();
    m_info_text->SetValue(DataRecordParser::GetPropertyTextFromMovieDataRecord(movie));
    m_comment_text->Enable();
    m_score_label->SetLabel(DataRecordParser::ParseScore(movie[MovieRec::SCORE], true));
    m_comment_text->SetValue(movie[MovieRec::COMMENT1]);
    // The box cuts a comment longer than it can hold: Commit must know what it was given.
    m_comment_edit.Shown(path, movie[MovieRec::COMMENT1], m_comment_text->GetValue());
    if (m_comment_edit.ShownCut())
        m_status_bar->SetStatusText(m_comment_edit.ShownCutText(), 0);
}

void frmMain::OnSelectRow(wxCommandEvent& event)
{
    wxSimpleHtmlListBox* page = AlbumPage(m_tab_manager->GetActiveBrowserTabId());
    const int row = event.GetInt();
    if (page && row >= 0 && static_cast<size_t>(row) < page->GetItemCount())
        page->SetSelection(row);
}

void frmMain::OnGenericdirctrlSelChanged(wxTreeEvent& /*event*/)
{
    if (m_skip_tree_events || m_busy)
        return;
    m_comment_text->Disable();
    if (SubfolderChoice() == AlbumView::SUBFOLDER_ALL) {
        // The page keeps its folder; the folder chosen now shows at the next change.
        m_subfolder_choice->SetSelection(AlbumView::SUBFOLDER_SINGLE);
        RefreshShownPage();
        return;
    }
    m_info_text->Clear();
    m_score_label->SetLabel(wxEmptyString);
    m_comment_text->Clear();
    m_count_label->SetLabel(wxEmptyString);
    const wxString folder = FilePath::AddPathSeparator(m_dir_ctrl->GetPath());

    WatchRecList watches;
    m_db->SelectFromWatch(watches);
    if (AlbumView::IsFolderShown(folder, watches, SubfolderChoice())) {
        BusyScope busy(m_busy);
        AddTabBrowserPage(folder);
    } else {
        RemoveShownPage();
    }
}

void frmMain::OnDirExpand(wxTreeEvent& event)
{
    event.Skip();
    ColorWatchFolders();
}

void frmMain::OnAuinotebookBrowserPageChanged(wxAuiNotebookEvent& event)
{
    if (m_busy)
        return;
    const int page = event.GetSelection();
    if (page < 0 || static_cast<size_t>(page) >= m_notebook->GetPageCount())
        return;
    {
        BusyScope busy(m_busy);
        m_dir_ctrl->SetPath(m_notebook->GetPageText(page));
        wxSetWorkingDirectory(m_startup_dir);
    }
    RefreshShownPage();
}

void frmMain::OnChoiceSubfolderSelected(wxCommandEvent& /*event*/)
{
    AddTabBrowserPage(m_dir_ctrl->GetPath());
    RefreshShownPage();
}

// --- Folder buttons ------------------------------------------------------------------------

void frmMain::ShowTreeFolder(const wxString& folder)
{
    m_dir_ctrl->SetPath(folder);
    wxSetWorkingDirectory(m_startup_dir);
}

void frmMain::OnButtonHomeClick(wxCommandEvent& /*event*/) { ShowTreeFolder(wxGetHomeDir()); }

void frmMain::OnButtonMydocumentsClick(wxCommandEvent& /*event*/)
{
    // Without a videos folder there is nothing to show.
    if (!MyVideo.empty())
        ShowTreeFolder(MyVideo);
}

void frmMain::OnButtonDesktopClick(wxCommandEvent& /*event*/)
{
    wxString desktop = platform::UserDirsEntry("XDG_DESKTOP_DIR");
    if (desktop.empty())
        desktop = FilePath::Combine(wxGetHomeDir(), "Desktop");
    ShowTreeFolder(desktop);
}

// --- Search and sort -----------------------------------------------------------------------

void frmMain::SearchKeyword()
{
    const wxString keyword = SearchHistory::Keyword(m_search_combo->GetValue());
    if (!keyword.empty()) {
        const wxArrayString items =
            SearchHistory::AfterSearch(m_search_combo->GetStrings(), keyword);
        if (items != m_search_combo->GetStrings())
            m_search_combo->Set(items);
        m_search_combo->ChangeValue(keyword);
    }
    RefreshWindow(m_view_type, keyword, false);
}

void frmMain::OnButtonSearchClick(wxCommandEvent& /*event*/) { SearchKeyword(); }

void frmMain::OnButtonClearClick(wxCommandEvent& /*event*/)
{
    m_search_combo->ChangeValue(wxEmptyString);
    SearchKeyword();
}

void frmMain::OnComboboxSearchSelected(wxCommandEvent& event)
{
    const int chosen = event.GetSelection();
    if (chosen >= 0 && static_cast<unsigned>(chosen) + 1 == m_search_combo->GetCount()) {
        m_search_combo->Set(SearchHistory::Cleared());
        m_search_combo->ChangeValue(wxEmptyString);
    }
    SearchKeyword();
}

void frmMain::OnChoiceSortMovieSelected(wxCommandEvent& /*event*/)
{
    const int key = m_sort_choice->GetSelection();
    if (key == m_sort_key)
        return;
    m_sort_key = key;
    RefreshShownPage();
}

// --- Score and comment ---------------------------------------------------------------------

void frmMain::CentreScoreSpin()
{
    // Set back only once the arrow's own handling is over: the control notes its new
    // position after the handlers have run, and would otherwise send nothing at the next
    // click of the same arrow.
    CallAfter([this] { m_score_spin->SetValue(kScoreSpinMiddle); });
}

void frmMain::StepScore(bool up)
{
    CentreScoreSpin();
    const wxString path = GetSelectedMoviePath();
    if (path.empty())
        return;
    const int stored = up ? m_db->ScoreUpMovie(path) : m_db->ScoreDownMovie(path);
    if (stored != 0) {
        ShowMessageBox(m_db->NotSavedMessage(wxString::Format(_("The score of %s"), path), stored),
                       _("Error"), wxOK | wxICON_ERROR, this);
    }
    WriteScoreIntoDB();
    RefreshShownPage();
}

void frmMain::OnSpinbuttonScoreUp(wxSpinEvent& /*event*/) { StepScore(true); }

void frmMain::OnSpinbuttonScoreDown(wxSpinEvent& /*event*/) { StepScore(false); }

void frmMain::CommentCommit()
{
    const wxString path = GetSelectedMoviePath();
    if (path.empty())
        return;
    const wxString comment = m_comment_text->GetValue();
    const CommentEdit::Decision decision = m_comment_edit.Commit(path, comment);
    if (decision == CommentEdit::KEEP_STORED)
        return; // unchanged: the stored comment stays as it is, however long
    if (decision != CommentEdit::STORE_TEXT) {
        ShowMessageBox(m_comment_edit.RefusalMessage(decision), _("Reelkeep"),
                       wxOK | wxICON_WARNING, this);
        return;
    }
    const int stored = m_db->UpdateMovieComment(path, comment);
    if (stored != 0) {
        // The text stays in the box, so the user can copy it.
        ShowMessageBox(
            m_db->NotSavedMessage(wxString::Format(_("The comment of %s"), path), stored),
            _("Error"), wxOK | wxICON_ERROR, this);
        return;
    }
    m_comment_edit.Shown(path, comment, comment);
    RefreshShownPage();
}

void frmMain::OnButtonCommentCommitClick(wxCommandEvent& /*event*/)
{
    CommentCommit();
    WriteScoreIntoDB();
}

void frmMain::WriteScoreIntoDB() { ScoreTable::Save(*m_db); }

void frmMain::ReadScoreFromDB() { ScoreTable::Restore(*m_db); }
