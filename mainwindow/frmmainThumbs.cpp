// The thumbnail queue: one snapshot-tool run after another, its output drained while
// the window is idle, its end checked, and Stop.
#include "frmmain.h"

#include "CreateThumbProcess.h"
#include "DataRecordParser.h"
#include "DbAccessor.h"
#include "FileNames.h"
#include "FilePath.h"
#include "LiveWindow.h"
#include "MessageBox.h"
#include "MissingTool.h"
#include "ReplaceFile.h"
#include "TempDir.h"
#include "ThumbLayout.h"
#include "frmconfig.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <ctime>
#include <memory>

namespace {

wxString Progress(int done, size_t total)
{
    return wxString::Format(_("Checking... %d/%d"), done, static_cast<int>(total));
}

// Makes a folder whose parent exists; an existing one is fine.
void MakeFolder(const wxString& folder)
{
    if (wxDirExists(folder))
        return;
    wxLogNull quiet; // a folder that cannot be made shows as the job's failure
    wxFileName::Mkdir(folder, 0777, 0);
}

// Replaces a file of the temp folder; a file that cannot be written leaves the tool with
// its command line alone.
void ReplaceTempFile(const wxString& name, const std::string& bytes)
{
    platform::ReplaceFileContents(platform::FileNameBytes(TempDir() + name), bytes);
}

// Adds the lines not noted yet.
void NoteMissingTools(wxArrayString& notes, const wxArrayString& lines)
{
    for (const wxString& line : lines)
        if (notes.Index(line) == wxNOT_FOUND)
            notes.Add(line);
}

// "Completed", or what the run did not do: the catalogue writes that failed, and the lines
// that name the programs it found missing. A run whose writes failed, or that lacked its
// tools, has not made what it was there for.
wxString RunEndText(const wxArrayString& missingTools, const wxString& unsaved)
{
    wxArrayString lines = missingTools;
    if (!unsaved.empty())
        lines.Insert(unsaved, 0);
    return lines.empty() ? _("Completed") : wxJoin(lines, ' ', '\0');
}

} // namespace

void frmMain::EndThumbRun(const wxString& status)
{
    m_thumb_queue.Clear();
    m_current_item = MovieRecList::compatibility_iterator();
    m_status_bar->SetStatusText(status);
    DisableGUIforProcessRunning(false);
}

void frmMain::PostCreateThumb()
{
    wxCommandEvent event(wxEVT_COMMAND_MENU_SELECTED, ID_CREATE_THUMB);
    event.SetInt(static_cast<int>(m_thumb_gate.CurrentRun()));
    AddPendingEvent(event);
}

void frmMain::CreateThumbStart(wxString /*keyword*/, wxString folder)
{
    m_queue_count = 0;
    m_thumb_queue.Clear();
    m_current_item = MovieRecList::compatibility_iterator();
    m_redraw_folder.clear();
    m_missing_tools.Clear();
    // Commands and process ends of an earlier run no longer move this queue.
    m_thumb_gate.BeginRun();
    if (m_stop_requested || m_watch_list.IsEmpty()) {
        m_status_bar->SetStatusText(_("Cancel"));
        DisableGUIforProcessRunning(false);
        return;
    }
    // Without the probe's program the registration found no lengths and streams.
    const wxString probe = MissingProgramText(FilePath::Combine(m_startup_dir, "cores/ffmpeg"));
    if (!probe.empty())
        m_missing_tools.Add(probe);
    const bool showAll = m_frm_config->GetManageImage();
    for (size_t i = 0; i < m_watch_list.GetCount(); ++i) {
        ShowProgress(Progress(static_cast<int>(i), m_watch_list.GetCount()));
        const WatchRec& watch = *m_watch_list.Item(i)->GetData();
        if (!folder.empty() && folder != watch.m_dir)
            continue;
        m_db->SelectFromMovie(m_thumb_queue, watch.m_dir, "",
                              static_cast<SortMovie::SortMovieKey>(m_sort_key),
                              watch.m_sub == "1" ? 1 : 0, "", showAll);
    }
    ShowProgress(_("Wait a moment ..."));
    m_current_item = m_thumb_queue.GetFirst();
    if (m_current_item) {
        CreateThumb();
        return;
    }
    m_status_bar->SetStatusText(RunEndText(m_missing_tools, m_db->FailedWritesText()));
    DisableGUIforProcessRunning(false);
}

void frmMain::CreateThumb()
{
    // A process of an earlier run is still alive: its end starts this job.
    if (!m_thumb_gate.MayStartJob())
        return;
    ++m_queue_count;
    if (m_queue_count % 10 == 0)
        ShowProgress(Progress(m_queue_count, m_thumb_queue.GetCount()));
    if (m_stop_requested) {
        EndThumbRun(wxEmptyString);
        return;
    }
    if (!m_current_item)
        return;

    MovieRec& rec = *m_current_item->GetData();
    const ThumbStyle& style = DataRecordParser::m_style_movie;
    const ThumbJob job =
        ThumbJob::FromRecord(rec, style, m_frm_config->GetThumbDir(), m_startup_dir, m_snap_method);
    rec[MovieRec::STYLE_DIR] = job.StyleDir();
    rec.m_count = style.number;

    if (rec.IsSucceesCreateThumb()) {
        // Already done: the job ends here, as if a process had ended.
        m_job_end = ThumbTicket{m_thumb_gate.CurrentRun(), job, false, {}};
        wxProcessEvent event(0, 0, 0);
        OnProcessTerm(event);
        return;
    }
    EnterCreateThumbProcess(job);
}

void frmMain::OnCreateThumb(wxCommandEvent& event)
{
    // A next-job command of an earlier run has no job here any more.
    if (!m_thumb_gate.IsCurrent(static_cast<unsigned>(event.GetInt())))
        return;
    const LiveWindow<frmMain> self(this);
    CreateThumb();
    // The redraw that the last job end asked for, now that the next tool runs.
    if (!self.Alive() || m_redraw_folder.empty())
        return;
    const wxString folder = m_redraw_folder;
    m_redraw_folder.clear();
    RefreshGrid(folder);
}

void frmMain::EnterCreateThumbProcess(const ThumbJob& job)
{
    const wxString& path = job.MoviePath();
    MakeFolder(job.StyleDir());
    MakeFolder(job.OutputDir());

    WriteInfoFile(job.OutputDir(), path);
    const wxString command = job.CommandText();
    ReplaceTempFile(kCommandLogName, job.CommandLogBytes());

    auto started = std::make_unique<CreateThumbProcess>(
        this, [this](CreateThumbProcess* ended) { OnProcessTerminated(ended); }, command,
        ThumbTicket{m_thumb_gate.CurrentRun(), job, false, {}});
    const long pid = started->Start(job.Arguments());
    if (pid <= 0) {
        started.reset();
        const wxString text = wxString::Format(_("Execution of '%s' failed."), command);
        wxLogError("%s", text);
        // The run ends here, so that a later run can start.
        EndThumbRun(text);
        return;
    }
    // From here on the process deletes itself when it has ended.
    CreateThumbProcess* const process = started.release();
    m_tool_pid = pid;
    if (m_running_procs.empty()) {
        if (m_poll_timer.GetOwner() != this)
            m_poll_timer.SetOwner(this);
        m_poll_timer.Start(100);
    }
    m_running_procs.push_back(process);
    m_thumb_gate.ProcessStarted();

    const wxString progress = Progress(m_queue_count, m_thumb_queue.GetCount());
    m_status_bar->SetStatusText(wxString::Format(_("Create a %s's thumbnail image."), path) + " (" +
                                progress + ")");
    SetTitle(progress);
}

void frmMain::WriteInfoFile(wxString outputFolder, wxString moviePath)
{
    ReplaceTempFile(kInfoFileName, InfoFileBytes(outputFolder, moviePath));
}

void frmMain::OnProcessTerminated(CreateThumbProcess* process)
{
    m_running_procs.erase(std::remove(m_running_procs.begin(), m_running_procs.end(), process),
                          m_running_procs.end());
    if (m_running_procs.empty())
        m_poll_timer.Stop();
    m_thumb_gate.ProcessEnded(process->Ticket().run);
    m_job_end = process->Ticket();
}

void frmMain::OnProcessTerm(wxProcessEvent& /*event*/)
{
    // Only the end of one of our jobs says which job ended; any other process end is
    // none of the queue's business.
    if (!m_job_end)
        return;
    const ThumbTicket end = *m_job_end;
    m_job_end.reset();

    if (m_stop_requested) {
        m_status_bar->SetStatusText(wxEmptyString);
        DisableGUIforProcessRunning(false);
        return;
    }
    if (!end.killed && !end.job.IsComplete()) {
        wxString failed =
            wxString::Format(_("%s's thumbnail image create failed."), end.job.MoviePath());
        end.job.FillMissingImages();
        if (m_thumb_gate.IsCurrent(end.run))
            NoteMissingTools(m_missing_tools, end.missingTools);
        if (!end.missingTools.empty())
            failed += " " + wxJoin(end.missingTools, ' ', '\0');
        m_status_bar->SetStatusText(failed);
    }
    if (!m_thumb_gate.IsCurrent(end.run)) {
        // A job of an earlier run: the run asked for since then may start now.
        if (m_thumb_gate.TakeWaitingStart())
            PostCreateThumb();
        return;
    }

    if (m_current_item)
        m_current_item = m_current_item->GetNext();

    static time_t pastTime = 0;
    const bool redraw = std::time(nullptr) - pastTime > 3;
    if (redraw)
        pastTime = std::time(nullptr);
    if (m_current_item) {
        // Redrawn once the next job has started its tool: the album's layout then costs
        // the run no time.
        if (redraw)
            m_redraw_folder = end.job.MovieFolder();
        PostCreateThumb();
        return;
    }
    if (redraw) {
        const LiveWindow<frmMain> self(this);
        RefreshGrid(end.job.MovieFolder());
        // Redrawing dispatches events: the window may have gone in them, or a new run
        // may have begun.
        if (!self.Alive() || !m_thumb_gate.IsCurrent(end.run))
            return;
    }
    m_status_bar->SetStatusText(RunEndText(m_missing_tools, m_db->FailedWritesText()));
    // Moving the sash and back lays the album page out again with the new images.
    const int sash = m_splitter1->GetSashPosition();
    m_splitter1->SetSashPosition(sash + 1);
    m_splitter1->SetSashPosition(sash);
    DisableGUIforProcessRunning(false);
}

void frmMain::OnIdle(wxIdleEvent& event)
{
    for (CreateThumbProcess* process : m_running_procs)
        if (process->HasInput())
            event.RequestMore();
    event.Skip();
}

void frmMain::OnTimer(wxTimerEvent& /*event*/) { wxWakeUpIdle(); }

void frmMain::OnButtonStopClick(wxCommandEvent& /*event*/)
{
    m_current_item = MovieRecList::compatibility_iterator();
    m_stop_requested = true;
    // Only a process of ours that still runs is killed, with the tools it started.
    for (CreateThumbProcess* process : m_running_procs)
        process->KillTool();
}

void frmMain::RecreateThumbnail()
{
    const wxString path = GetSelectedMoviePath();
    if (path.empty()) {
        ShowMessageBox(_("Select one of media files."), _("Message"), wxOK | wxICON_EXCLAMATION,
                       this);
        return;
    }
    if (!wxFileExists(path)) {
        ShowMessageBox(_("File not exist."), _("Error"), wxOK | wxICON_ERROR, this);
        return;
    }
    DisableGUIforProcessRunning(true);
    DeleteThumb(path);
    UpdateCheck(path.BeforeLast('/') + "/");
}

void frmMain::OnMenuitemRecreateThumbnailClick(wxCommandEvent& /*event*/)
{
    m_snap_method = 0;
    RecreateThumbnail();
}

void frmMain::OnMenuitemRecreateThumbnail2Click(wxCommandEvent& /*event*/)
{
    m_snap_method = 10;
    RecreateThumbnail();
}

void frmMain::DeleteThumb(wxString path)
{
    MovieRecList list;
    m_db->SelectFromMovie(list, path, m_search_combo->GetValue(),
                          static_cast<SortMovie::SortMovieKey>(m_sort_key), 0, "",
                          m_frm_config->GetManageImage());
    // The row of exactly this file, not of another whose path begins with it.
    const MovieRec* rec = RecordOfPath(list, path);
    const wxString fingerprint = rec ? (*rec)[MovieRec::MOVIE_NAME] : wxString();
    // Only a real fingerprint names images: no text of the database reaches another path.
    if (!ThumbLayout::IsFingerprint(fingerprint))
        return;
    const wxString folder = ThumbLayout::FingerprintDir(
        ThumbLayout::StyleDir(m_frm_config->GetThumbDir(), DataRecordParser::m_style_movie),
        fingerprint);
    if (!wxDirExists(folder))
        return;
    wxArrayString images;
    wxDir::GetAllFiles(folder, &images, fingerprint + "*.jpg", wxDIR_FILES);
    wxLogNull quiet; // an image that cannot be deleted stays; the run then skips the movie
    for (const wxString& image : images)
        wxRemoveFile(image);
}

void frmMain::DetachRunningProcs()
{
    // The processes run to their end; they no longer report it to this window.
    const std::vector<CreateThumbProcess*> procs = m_running_procs;
    m_running_procs.clear();
    m_poll_timer.Stop();
    for (CreateThumbProcess* process : procs)
        process->Detach();
}
