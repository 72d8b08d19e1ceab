// The thumbnail queue: one snapshot-tool run after another, its output drained while
// the window is idle, its end checked, and Stop.
#include "frmmain.h"

#include <wx/process.h>

// Still to come: build the queue for one watch folder, or all, and start it.
void frmMain::CreateThumbStart(wxString keyword, wxString folder) {}

// Still to come: start the job of the current item.
void frmMain::CreateThumb() {}

// Still to come: command 80001 starts the next job.
void frmMain::OnCreateThumb(wxCommandEvent& event) {}

// Still to come: write the info file and the command log and start the snapshot tool.
void frmMain::EnterCreateThumbProcess(wxString& path, wxString& id, wxString& size, double duration,
                                      unsigned count)
{
}

// Still to come: the two-line info file.
void frmMain::WriteInfoFile(wxString outputFolder, wxString moviePath) {}

// Still to come: end the current job and move on.
void frmMain::OnProcessTerm(wxProcessEvent& event) {}

// Still to come: forget a process object.
void frmMain::OnProcessTerminated(CreateThumbProcess* process) {}

// Still to come: drain the snapshot processes' output.
void frmMain::OnIdle(wxIdleEvent& event) { event.Skip(); }

// Still to come: the poll timer wakes idle processing.
void frmMain::OnTimer(wxTimerEvent& event) {}

// Still to come: stop the run and kill the running snapshot process.
void frmMain::OnButtonStopClick(wxCommandEvent& event) {}

// Still to come: delete and re-make the selected movie's images.
void frmMain::RecreateThumbnail() {}

// Still to come: re-create with method 0.
void frmMain::OnMenuitemRecreateThumbnailClick(wxCommandEvent& event) {}

// Still to come: re-create with method 10.
void frmMain::OnMenuitemRecreateThumbnail2Click(wxCommandEvent& event) {}

// Still to come: delete the current style's images of one movie.
void frmMain::DeleteThumb(wxString path) {}

// Still to come: the live snapshot processes stop reporting to this window.
void frmMain::DetachRunningProcs() {}
