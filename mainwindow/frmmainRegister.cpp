// Registration of new files: album creation, the registration loops, the timers 13000
// and 13010, the running state and the marking of watch folders.
#include "frmmain.h"

#include "DataRecordParser.h"
#include "DbAccessor.h"
#include "FilePath.h"
#include "FileRegistration.h"
#include "LiveWindow.h"
#include "MessageBox.h"
#include "NewFileScan.h"
#include "ProbePool.h"
#include "ProgramValues.h"
#include "frmconfig.h"
#include "frmwatchfolders.h"

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dirctrl.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>

#include <memory>
#include <vector>

namespace {

// The files that the saved settings let the catalogue keep.
MediaFileFilter SettingsMediaFilter(const ConfigValues& v)
{
    return MediaFileFilter(v.m_movie_exts, v.m_image_exts, v.m_manage_image);
}

// While a probe runs, the windows and timers work as they do while the program waits
// for any child: what is pending is dispatched, unless the loop dispatches already.
void DispatchPendingEvents()
{
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->Yield(true);
}

// Keeps the probe pool busy ahead of the registration loop: from file `from` on, the
// files that will be probed at their turn (catalogue media without a valid row) are
// handed to the pool, until it holds twice as many as it has threads. ticket[i] is the
// probe number of file i, -1 when it has none; next is the first file not yet looked at.
void ProbeAhead(ProbePool& pool, DbAccessor& db, const MediaFileFilter& filter,
                const wxArrayString& files, size_t from, size_t& next, std::vector<long>& ticket)
{
    if (next < from)
        next = from;
    const size_t depth = 2 * static_cast<size_t>(pool.Threads());
    while (next < files.size() && pool.Waiting() < depth) {
        const wxString& path = files[next];
        if (filter.IsCatalogueMedia(path) && !db.ExistsMoviePathAndValid(path))
            ticket[next] = static_cast<long>(pool.Add(path));
        ++next;
    }
}

} // namespace

frmWatchFolders* frmMain::NewWatchWindow(const wxString& initialFolder)
{
    m_watch_window =
        new frmWatchFolders(this, m_db.get(), initialFolder, &m_watch_list, m_settings_config.get(),
                            ID_FRMWATCHFOLDERS, _("frmWatchFolders"), wxDefaultPosition,
                            wxSize(500, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    return m_watch_window;
}

void frmMain::ShowProgress(const wxString& text)
{
    SetTitle(text);
    m_status_bar->SetStatusText(text, 0);
}

void frmMain::EndWithNoMediaFiles()
{
    m_status_bar->SetStatusText(wxEmptyString, 0);
    DisableGUIforProcessRunning(false);
    ShowMessageBox(_("no media files to register"), _("Message"), wxOK | wxICON_EXCLAMATION, this);
}

wxString frmMain::ChosenFolder() const
{
    const wxString folder = m_dir_ctrl->GetPath();
    // With nothing chosen, a separator alone would name the root of the file system.
    return folder.empty() ? wxString() : FilePath::AddPathSeparator(folder);
}

void frmMain::OnMenuitemCreateThumbnailClick(wxCommandEvent& event)
{
    const wxString folder = ChosenFolder();
    if (!folder.empty())
        CreateAlbum(folder, false);
}

void frmMain::OnButtonCreateFolderAlbumClick(wxCommandEvent& event)
{
    OnMenuitemCreateThumbnailClick(event);
}

void frmMain::CreateAlbum(wxString folder, bool force)
{
    if (m_tree_check->IsChecked() || force) {
        // A hidden watch-folder window registers the whole tree and asks about the
        // thumbnails; its command 13000 then registers the files.
        frmWatchFolders* tree = NewWatchWindow(folder);
        const LiveWindow<frmWatchFolders> treeAlive(tree);
        tree->AddWatchFolderTreeEntry(folder);
        if (!treeAlive.Alive())
            return; // the main window is shutting down
        tree->UpdateCheckAndClose();
        tree->Close(false);
        return;
    }

    m_db->DeleteErasedMovieRec(m_frm_config->GetThumbDir(), DataRecordParser::m_style_movie, folder,
                               m_frm_config->GetManageImage());
    if (m_db->ExistsWatchFolder(folder, false) != 1) {
        const MediaFileFilter filter = SettingsMediaFilter(m_frm_config->GetSavedValues());
        const int count = static_cast<int>(filter.Keep(FilesDirectlyIn(folder)).size());
        if (count == 0) {
            EndWithNoMediaFiles();
            return;
        }
        const int answer = ShowMessageBox(
            wxString::Format(_("%s in %d media files. watch folder regist it?"), folder, count),
            _("Reelkeep"), wxYES_NO | wxICON_QUESTION, this);
        if (answer != wxYES)
            return;
        const int stored = m_db->InsertWatchFolder(folder, true, m_watch_list);
        if (stored != 0 && stored != 19) { // 19: the folder is a watch folder already
            ShowMessageBox(
                m_db->NotSavedMessage(wxString::Format(_("The watch folder %s"), folder), stored),
                _("Error"), wxOK | wxICON_ERROR, this);
            return;
        }
    }

    DisableGUIforProcessRunning(true);
    m_snap_method = 0;
    const LiveWindow<frmMain> self(this);
    UpdateCheck(folder);
    if (!self.Alive())
        return;
    m_busy = true;
    AddTabBrowserPage(folder);
    m_busy = false;
    m_count_label->SetLabel(wxEmptyString);
    RefreshWindow(m_view_type, m_search_combo->GetValue());
    ColorWatchFolders();
}

void frmMain::UpdateCheck(wxString folder)
{
    const LiveWindow<frmMain> self(this);
    m_stop_requested = false;
    m_db->ResetFailedWrites(); // the run's end tells whether everything was saved

    // Copies of the watch folders: anything the loops yield to may reload the list.
    std::vector<WatchRec> watchFolders;
    for (const WatchRec* rec : m_watch_list)
        watchFolders.push_back(*rec);

    wxArrayString files;
    for (const WatchRec& rec : watchFolders) {
        if (rec.m_dir == folder) {
            files = WatchFolderFiles(rec);
            break;
        }
    }
    if (folder.empty()) {
        for (const WatchRec& rec : watchFolders) {
            if (!self.YieldAlive())
                return;
            if (m_stop_requested)
                break;
            if (wxDirExists(rec.m_dir)) {
                for (const wxString& path : WatchFolderFiles(rec))
                    files.Add(path);
            }
            ShowProgress(CheckingGatheredText(static_cast<int>(files.size())));
        }
    }
    if (files.empty()) {
        EndWithNoMediaFiles();
        return;
    }

    const MediaFileFilter filter = SettingsMediaFilter(m_frm_config->GetSavedValues());
    const int count = static_cast<int>(files.size());
    // The probes run ahead on the pool's threads; each row is still stored at its
    // file's turn, in the list's order. Leaving this function ends the probes in flight.
    ProbePool pool(m_startup_dir);
    std::vector<long> ticket(files.size(), -1);
    size_t ahead = 0;
    const auto cancelRun = [this, &pool] {
        pool.Cancel();
        DisableGUIforProcessRunning(false);
        m_status_bar->SetStatusText(_("Cancel"), 0);
    };
    for (int i = 0; i < count; ++i) {
        if (!self.YieldAlive())
            return;
        if (m_stop_requested) {
            cancelRun();
            return;
        }
        const wxString& path = files[i];
        if (m_db->ExistsMoviePathAndValid(path)) {
            ShowProgress(CheckingFileText(i, count));
            continue;
        }
        if (!filter.IsCatalogueMedia(path))
            continue;
        if (ticket[i] < 0)
            ticket[i] = static_cast<long>(pool.Add(path));
        ProbeAhead(pool, *m_db, filter, files, i + 1, ahead, ticket);
        MovieRec rec;
        const ProbePool::Outcome outcome =
            pool.Take(static_cast<size_t>(ticket[i]), rec, [&self, this] {
                DispatchPendingEvents();
                return self.Alive() && !m_stop_requested;
            });
        if (!self.Alive())
            return; // the wait lets events run too
        if (outcome == ProbePool::Outcome::Cancelled) {
            cancelRun(); // Stop was pressed while the probe ran
            return;
        }
        if (outcome == ProbePool::Outcome::Rejected) {
            m_status_bar->SetStatusText(ProbeFailedText(path), 0);
            continue;
        }
        ShowProgress(StoreMovieRec(*m_db, rec) ? CheckingFileText(i, count)
                                               : m_status_bar->GetStatusText(0));
    }
    m_status_bar->SetStatusText(wxEmptyString, 0);
    CreateThumbStart(m_search_combo->GetValue(), folder);
}

void frmMain::UpdateAllCheck()
{
    const LiveWindow<frmMain> self(this);
    m_stop_requested = false;
    m_db->ResetFailedWrites(); // the run's end tells whether everything was saved
    TempFilesRecList list;
    FindFolderToDo(&list);
    ShowProgress(CheckingGatheredText(static_cast<int>(list.GetCount())));

    // The records are the caller's own: nothing the probe lets run can free them.
    wxArrayString paths;
    for (const TempFilesRec* file : list)
        paths.Add(file->m_movie_path);
    ProbePool pool(m_startup_dir);
    const size_t depth = 2 * static_cast<size_t>(pool.Threads());
    size_t ahead = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        for (; ahead < paths.size() && (ahead <= i || pool.Waiting() < depth); ++ahead)
            pool.Add(paths[ahead]); // probe number = index
        MovieRec rec;
        const ProbePool::Outcome outcome = pool.Take(i, rec, [&self] {
            DispatchPendingEvents();
            return self.Alive();
        });
        if (!self.Alive())
            return;
        if (outcome != ProbePool::Outcome::Probed) {
            m_status_bar->SetStatusText(ProbeFailedText(paths[i]), 0);
            continue;
        }
        StoreMovieRec(*m_db, rec);
    }
    CreateThumbStart(m_search_combo->GetValue(), wxEmptyString);
}

void frmMain::FindFolderToDo(TempFilesRecList* list)
{
    wxArrayString folders;
    for (const WatchRec* rec : m_watch_list)
        folders.Add(rec->m_dir);
    FindNewFiles(*m_db, folders, SettingsMediaFilter(m_frm_config->GetSavedValues()), *list);
}

void frmMain::OnUpdateTimer(wxTimerEvent& event)
{
    g_update_timer->Stop();
    wxArrayString folders;
    for (const WatchRec* rec : m_watch_list)
        folders.Add(rec->m_dir);
    // The walk and the comparison run on the check's own thread; its end comes back to
    // the event loop, which then goes on as the tick did. The timer restarts there.
    m_new_file_scan.Start(m_db->GetPath(), folders,
                          SettingsMediaFilter(m_frm_config->GetSavedValues()),
                          [this](const NewFileScan::Result& result) {
                              CallAfter([this, result] { OnNewFileCheckDone(result); });
                          });
}

void frmMain::OnNewFileCheckDone(const NewFileScan::Result& result)
{
    if (!result.unregistered.empty() && !m_dirty_marker->IsShown()) {
        m_dirty_marker->Show();
        // The top bar places the marker when the frame is laid out again.
        const wxSize size = GetSize();
        SetSize(size.GetWidth() + 1, size.GetHeight());
        SetSize(size);
        Layout();
    }
    if (m_no_watch_folders) {
        m_no_watch_folders = false;
        // Without a videos folder there is nothing to offer: never the root or home.
        if (!MyVideo.empty() && wxDirExists(MyVideo)) {
            m_subfolder_choice->SetSelection(2);
            const LiveWindow<frmMain> self(this);
            CreateAlbum(MyVideo, true);
            if (!self.Alive())
                return;
        }
    }
    if (g_update_timer)
        g_update_timer->Start(180000, wxTIMER_CONTINUOUS);
}

void frmMain::OnFrmWatchFoldersUpdateCheck(wxCommandEvent& event)
{
    const wxString folder = event.GetString();
    DisableGUIforProcessRunning(true);
    const LiveWindow<frmMain> self(this);
    UpdateCheck(wxEmptyString);
    if (!self.Alive())
        return;
    if (!folder.empty())
        AddTabBrowserPage(folder);
    ColorWatchFolders();
}

void frmMain::OnButtonCreateThumbnailClick(wxCommandEvent& event)
{
    DisableGUIforProcessRunning(true);
    const LiveWindow<frmMain> self(this);
    UpdateAllCheck();
    if (!self.Alive())
        return;
    m_dirty_marker->Hide();
    m_count_label->SetLabel(wxEmptyString);
    ReadScoreFromDB();
    RefreshWindow(m_view_type, m_search_combo->GetValue());
}

void frmMain::OnRefreshTimer(wxTimerEvent& event)
{
    if (g_refresh_timer)
        g_refresh_timer->Stop();
    const LiveWindow<frmMain> self(this);
    UpdateAllCheck();
    if (!self.Alive())
        return;
    RefreshWindow(m_view_type, m_search_combo->GetValue());
}

void frmMain::DisableGUIforProcessRunning(bool running)
{
    if (!running)
        SetTitle(_("Reelkeep"));
    m_stop_button->Enable(running);
    m_update_button->Enable(!running);
    m_album_button->Enable(!running);
    for (wxMenuItem* item : m_menu_watch_dir->GetMenuItems())
        if (item->GetId() == ID_MENUITEM_CREATE_THUMBNAIL)
            item->Enable(!running);
    for (wxMenuItem* item : m_menu_movie->GetMenuItems())
        if (item->GetId() == ID_MENUITEM_RECREATE_THUMBNAIL ||
            item->GetId() == ID_MENUITEM_RECREATE_THUMBNAIL2)
            item->Enable(!running);
}

namespace {

// Every item the tree holds: the folder control makes a branch's items when it is
// expanded and drops them when it is collapsed, so these are the folders a person can
// reach without another expansion, wherever the tree is scrolled and however large the
// window is. (The tree's "visible" walk stops at the edge of its area, and before the
// window has its size it walks nothing.)
std::vector<wxTreeItemId> TreeItems(const wxTreeCtrl& tree)
{
    std::vector<wxTreeItemId> items;
    const wxTreeItemId root = tree.GetRootItem();
    if (!root.IsOk())
        return items;
    std::vector<wxTreeItemId> pending{root};
    while (!pending.empty()) {
        const wxTreeItemId item = pending.back();
        pending.pop_back();
        if (item != root || !tree.HasFlag(wxTR_HIDE_ROOT))
            items.push_back(item);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
             child = tree.GetNextChild(item, cookie))
            pending.push_back(child);
    }
    return items;
}

} // namespace

void frmMain::ColorWatchFolders()
{
    // Making the window reloads the watch-folder list from WATCH; it is never shown, and
    // goes at the end of this function.
    std::unique_ptr<frmWatchFolders> reader(NewWatchWindow(wxEmptyString));
    const wxArrayString folders = reader->GetWatchFolders();
    const bool bold = m_bold_check->IsChecked();
    for (const wxTreeItemId& item : TreeItems(*m_dir_tree)) {
        bool watched = false;
        if (bold) {
            const wxString path = getPathFromItemId(item);
            for (const wxString& folder : folders) {
                if (FilePath::IsSameDir(path, folder)) {
                    watched = true;
                    break;
                }
            }
        }
        m_dir_tree->SetItemBold(item, watched);
    }
    reader.reset();
    m_watch_window = nullptr;
}

void frmMain::OnCheckboxBoldClick(wxCommandEvent& event) { ColorWatchFolders(); }

void frmMain::OnMenuitemEditWatchFolderClick(wxCommandEvent& event)
{
    NewWatchWindow(m_dir_ctrl->GetPath())->Show();
}

void frmMain::InsertTempMovieRecord(wxString& folder)
{
    m_stop_requested = false;
    wxArrayString files;
    for (const WatchRec* rec : m_watch_list) {
        if (rec->m_dir == folder) {
            files = WatchFolderFiles(*rec);
            break;
        }
    }
    for (const wxString& path : files) {
        if (m_stop_requested)
            break;
        m_status_bar->SetStatusText(wxString::Format(_("Search of %s"), path), 0);
        if (m_db->ExistsMoviePath(path)) {
            m_status_bar->SetStatusText(wxString::Format(_(" [NG] Already exist path: %s"), path),
                                        0);
            continue;
        }
        if (m_frm_config->GetMediaTypeFromPath(path) == 0)
            continue;
        MovieRec rec;
        rec[MovieRec::MOVIE_PATH] = path;
        rec[MovieRec::MOVIE_NAME] = "0000000000000000";
        rec[MovieRec::MOVIE_LENGTH] = "0";
        rec[MovieRec::MOVIE_SIZE] = "0";
        rec[MovieRec::LAST_DATE] = "1970/01/01 00:00:00";
        rec[MovieRec::FILE_DATE] = "1970/01/01 00:00:00";
        rec[MovieRec::REGIST_DATE] = "1970/01/01 00:00:00";
        const int result = m_db->InsertIntoMovieRec(rec);
        const wxString text = result == 0 ? _(" [OK] Inserted path : %s")
            : result == 19                ? _(" [NG] Already exist path: %s")
                                          : _(" [NG] Another Error: %s");
        m_status_bar->SetStatusText(wxString::Format(text, path), 0);
    }
    m_status_bar->SetStatusText(wxEmptyString, 0);
}
