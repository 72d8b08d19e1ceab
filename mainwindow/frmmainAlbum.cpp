// The album view: showing a folder's page, selection, search, sort, score and comment.
#include "frmmain.h"

#include <wx/spinbutt.h>
#include <wx/treectrl.h>

// Still to come: re-query and redraw the shown page (and export it when asked).
void frmMain::RefreshWindow(int viewType, const wxString& keyword, bool exportHtml) {}

// Still to come: show the page of a folder in place of the shown one.
void frmMain::AddTabBrowserPage(const wxString& folder) {}

// Still to come: the notebook page showing the same folder.
int frmMain::GetTabBrowserIndexByFolderPath(const wxString& folder) { return -1; }

// Still to come: the MOVIE_PATH of the selected row of the shown page.
wxString frmMain::GetSelectedMoviePath() { return wxString(); }

// Still to come: repaint the shown page when it shows that folder.
void frmMain::RefreshGrid(const wxString& folder) {}

// Still to come: the folder path of a tree item.
wxString frmMain::getPathFromItemId(const wxTreeItemId& item) { return wxString(); }

// Still to come: copy the SCORE table back into MOVIE in one transaction.
void frmMain::ReadScoreFromDB() {}

// Still to come: rewrite the SCORE table from MOVIE.
void frmMain::WriteScoreIntoDB() {}

// Still to come: store the comment of the selected movie.
void frmMain::CommentCommit() {}

// Still to come: the search with its history.
void frmMain::SearchKeyword() {}

// Still to come: a selected row shows its properties, comment and score.
void frmMain::OnLboxSelect(wxCommandEvent& event) {}

// Still to come: select an album row again after a refresh (command 80002).
void frmMain::OnSelectRow(wxCommandEvent& event) {}

// Still to come: a folder chosen in the tree shows its album (m_skip_tree_events).
void frmMain::OnGenericdirctrlSelChanged(wxTreeEvent& event) {}

// Still to come: mark the watch folders again when a tree item is expanded.
void frmMain::OnDirExpand(wxTreeEvent& event) {}

// Still to come: a changed page selects its folder and refreshes.
void frmMain::OnAuinotebookBrowserPageChanged(wxAuiNotebookEvent& event) {}

// Still to come: the sub-folder choice shows the folder again.
void frmMain::OnChoiceSubfolderSelected(wxCommandEvent& event) {}

// Still to come: a new sort key refreshes the page.
void frmMain::OnChoiceSortMovieSelected(wxCommandEvent& event) {}

// Still to come: search.
void frmMain::OnButtonSearchClick(wxCommandEvent& event) {}

// Still to come: empty the search box and search.
void frmMain::OnButtonClearClick(wxCommandEvent& event) {}

// Still to come: a history entry or "(clear history)" chosen.
void frmMain::OnComboboxSearchSelected(wxCommandEvent& event) {}

// Still to come: raise the selected movie's score.
void frmMain::OnSpinbuttonScoreUp(wxSpinEvent& event) {}

// Still to come: lower the selected movie's score.
void frmMain::OnSpinbuttonScoreDown(wxSpinEvent& event) {}

// Still to come: commit the comment and rewrite SCORE.
void frmMain::OnButtonCommentCommitClick(wxCommandEvent& event) {}

// Still to come: select the home folder in the tree.
void frmMain::OnButtonHomeClick(wxCommandEvent& event) {}

// Still to come: select the video folder in the tree.
void frmMain::OnButtonMydocumentsClick(wxCommandEvent& event) {}

// Still to come: select the desktop folder in the tree.
void frmMain::OnButtonDesktopClick(wxCommandEvent& event) {}
