// Registration of new files: album creation, the registration loops, the timers 13000
// and 13010, the running state and the marking of watch folders.
#include "frmmain.h"

// Still to come: album creation for the folder chosen in the tree.
void frmMain::OnMenuitemCreateThumbnailClick(wxCommandEvent& event) {}

// Still to come: the same as "Create &Thumbnail".
void frmMain::OnButtonCreateFolderAlbumClick(wxCommandEvent& event) {}

// Still to come: make a folder's album.
void frmMain::CreateAlbum(wxString folder, bool force) {}

// Still to come: register the files of one watch folder, or of all, then make thumbnails.
void frmMain::UpdateCheck(wxString folder) {}

// Still to come: register the files that MOVIE lacks, then make thumbnails.
void frmMain::UpdateAllCheck() {}

// Still to come: the media files of the watch folders without a MOVIE row.
void frmMain::FindFolderToDo(TempFilesRecList* list) {}

// Still to come: the new-file check every three minutes.
void frmMain::OnUpdateTimer(wxTimerEvent& event) {}

// Still to come: command 13000 of the watch-folder window.
void frmMain::OnFrmWatchFoldersUpdateCheck(wxCommandEvent& event) {}

// Still to come: the update button.
void frmMain::OnButtonCreateThumbnailClick(wxCommandEvent& event) {}

// Still to come: the refresh after a file removal.
void frmMain::OnRefreshTimer(wxTimerEvent& event) {}

// Still to come: switch the controls between the idle and the running state.
void frmMain::DisableGUIforProcessRunning(bool running) {}

// Still to come: watch folders in bold in the folder tree.
void frmMain::ColorWatchFolders() {}

// Still to come: the "Bold" box marks the watch folders.
void frmMain::OnCheckboxBoldClick(wxCommandEvent& event) {}

// Still to come: open a watch-folder window.
void frmMain::OnMenuitemEditWatchFolderClick(wxCommandEvent& event) {}

// Still to come: placeholder rows for a watch folder's files.
void frmMain::InsertTempMovieRecord(wxString& folder) {}
