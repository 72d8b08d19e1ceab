// Playing, the mouse and keys of the album pages, folder commands, removal and the manual.
#include "frmmain.h"

#include "BrowserTabDataManager.h"
#include "DataRecordParser.h"
#include "DbAccessor.h"
#include "DesktopOpen.h"
#include "FilePath.h"
#include "InvokePlayer.h"
#include "MessageBox.h"
#include "PlayerStartOption.h"
#include "ThumbnailTime.h"
#include "ViewDate.h"
#include "frmconfig.h"

#include <wx/datetime.h>
#include <wx/dirctrl.h>
#include <wx/filefn.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <memory>

void frmMain::PlayMovie(double start)
{
    const wxString path = GetSelectedMoviePath();
    if (path.empty() || !wxFileExists(path)) {
        ShowMessageBox(_("File not exist."), _("Error"), wxOK | wxICON_ERROR, this);
        return;
    }
    // Run as the settings name it: a lower-cased path would name another file here.
    const wxString player = m_frm_config->GetMediaPlayerPath(path);
    if (player.empty()) {
        ShowMessageBox(_("This file is not valid Media file."), _("Clipfolio"), wxOK | wxICON_ERROR,
                       this);
        return;
    }
    const PlayerStartOption& kind = PlayerStartOption::ForPlayer(player);
    if (kind.killsEarlier && m_player)
        m_player.reset(); // kills it only while it still runs
    auto started = std::make_unique<InvokePlayer>(player, path, kind.OptionText(start));
    if (started->GetPlayerPid() <= 0) {
        // Nothing plays: the user learns why, and no view is counted.
        m_status_bar->SetStatusText(InvokePlayer::StartFailedText(player));
        return;
    }
    if (kind.ShowsStart())
        m_status_bar->SetStatusText(PlayStatusText(path, start));
    if (m_player)
        m_earlier_players.push_back(std::move(m_player));
    ForgetEndedPlayers();
    m_player = std::move(started);

    if (m_frm_config->GetUseViewCounter()) {
        m_db->ViewCountUp(path);
        m_db->UpdateViewDate(path, ViewDateText(wxDateTime::Now()));
        // SCORE keeps the count too, or the next start would bring back the old one.
        WriteScoreIntoDB();
    }
}

void frmMain::ForgetEndedPlayers()
{
    // Those erased have ended: deleting them kills nothing.
    m_earlier_players.erase(std::remove_if(m_earlier_players.begin(), m_earlier_players.end(),
                                           [](const std::unique_ptr<InvokePlayer>& p) {
                                               return !p->IsPlayerRunning();
                                           }),
                            m_earlier_players.end());
}

namespace {

// The players whose window has gone. Never deleted, not even at the program's end:
// deleting a player's object stops the player, and the user's film plays on after the
// program has ended. Held here until the process ends, so they are kept, not lost.
std::vector<InvokePlayer*>& PlayersLeftRunning()
{
    static auto* const players = new std::vector<InvokePlayer*>;
    return *players;
}

} // namespace

void frmMain::LeavePlayersRunning()
{
    // On purpose: the players this window started keep running after it, and after the
    // program, until the user ends them.
    for (std::unique_ptr<InvokePlayer>& player : m_earlier_players)
        PlayersLeftRunning().push_back(player.release());
    m_earlier_players.clear();
    if (m_player)
        PlayersLeftRunning().push_back(m_player.release());
}

void frmMain::OnMenuitemPlayMovieClick(wxCommandEvent& event)
{
    PlayMovie(0);
    event.Skip();
}

void frmMain::OnMouse(wxMouseEvent& event)
{
    if (!event.ButtonDClick()) {
        event.Skip(); // the page selects rows and scrolls with these
        return;
    }
    // The first click of the double click has selected the row under the pointer.
    const wxString path = GetSelectedMoviePath();
    if (path.empty())
        return;
    const double duration = m_db->GetDuration(path, false);
    PlayMovie(ThumbnailStartTime(duration, event.GetX(), DataRecordParser::m_style_movie));
}

void frmMain::OnKeyDown(wxKeyEvent& event)
{
    const int id = event.GetId();
    const bool inAlbum = id != wxID_ANY && id == m_tab_manager->GetActiveBrowserTabId();
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        if (id == ID_COMBOBOX_SEARCH)
            SearchKeyword();
        else if (inAlbum)
            PlayMovie(0);
        break;
    case WXK_DELETE:
        if (inAlbum)
            RemoveMovieFile();
        break;
    default:
        break;
    }
    event.Skip(); // the control keeps its own handling of every key
}

void frmMain::OpenMovieFolder()
{
    const wxString folder = m_dir_ctrl->GetPath();
    if (!folder.empty())
        platform::OpenFolder(folder);
}

void frmMain::OpenMovieFolderAndSelect()
{
    const wxString path = GetSelectedMoviePath();
    if (path.empty()) {
        OpenMovieFolder();
        return;
    }
    platform::SelectFile(path);
}

void frmMain::OnMenuitemOpenFolderClick(wxCommandEvent&) { OpenMovieFolder(); }

void frmMain::OnMenuitemOpenMovieFolderClick(wxCommandEvent&) { OpenMovieFolderAndSelect(); }

void frmMain::RemoveMovieFile()
{
    const wxString path = GetSelectedMoviePath();
    if (path.empty())
        return;
    const int answer =
        ShowMessageBox(wxString::Format(_("Do you want to remove the movie file? %s"), path),
                       _("Message"), wxYES_NO | wxICON_EXCLAMATION, this);
    // The row stays until the next refresh finds the file gone.
    if (answer == wxYES)
        wxRemoveFile(path);
}

void frmMain::OnMenuitemRemoveMovieFileClick(wxCommandEvent&)
{
    RemoveMovieFile();
    // One timer of the window: a second removal within 100 ms restarts it, so the
    // refresh runs once for both.
    if (!g_refresh_timer)
        g_refresh_timer = std::make_unique<wxTimer>(this, ID_REFRESH_TIMER);
    g_refresh_timer->StartOnce(100);
}

void frmMain::OnMenuitemManualClick(wxCommandEvent&)
{
    // Opened beside, not waited for: the opener may stay until the viewer is closed.
    platform::OpenFile(FilePath::Combine(m_startup_dir, "manual-windows.pdf"));
}
