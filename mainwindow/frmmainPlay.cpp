// Playing, the mouse and keys of the album pages, folder commands, removal and the manual.
#include "frmmain.h"

// Still to come: play the selected movie from start seconds.
void frmMain::PlayMovie(double start) {}

// Still to come: "&Play Movie".
void frmMain::OnMenuitemPlayMovieClick(wxCommandEvent& event) { event.Skip(); }

// Still to come: a double click plays from the clicked thumbnail. Every other mouse
// event goes on to the album page, which selects rows with it.
void frmMain::OnMouse(wxMouseEvent& event) { event.Skip(); }

// Still to come: Enter and Delete. Every key goes on to the control that has it.
void frmMain::OnKeyDown(wxKeyEvent& event) { event.Skip(); }

// Still to come: open the folder chosen in the tree.
void frmMain::OpenMovieFolder() {}

// Still to come: open the selected movie's folder with the file selected.
void frmMain::OpenMovieFolderAndSelect() {}

// Still to come: "&Open movie folder" of the folder menu.
void frmMain::OnMenuitemOpenFolderClick(wxCommandEvent& event) {}

// Still to come: "&Open movie folder" of the movie menu.
void frmMain::OnMenuitemOpenMovieFolderClick(wxCommandEvent& event) {}

// Still to come: ask, then delete the selected movie's file.
void frmMain::RemoveMovieFile() {}

// Still to come: remove, then start the refresh timer.
void frmMain::OnMenuitemRemoveMovieFileClick(wxCommandEvent& event) {}

// Still to come: open the manual.
void frmMain::OnMenuitemManualClick(wxCommandEvent& event) {}
