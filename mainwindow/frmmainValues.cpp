// The main window's values across runs, its shut-down commands and the temp folder.
#include "frmmain.h"

#include "ConfigStore.h"
#include "FrameGeometry.h"
#include "MessageBox.h"
#include "TempDir.h"
#include "UpdateHooks.h"
#include "WindowValues.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/dirctrl.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/splitter.h>

namespace {

// Lets the events already waiting run once, also before the event loop has started.
void ProcessWaitingEvents()
{
    // An active event loop runs its waiting events through wxYieldIfNeeded; before the loop has
    // started there is none to yield to, so the application's pending-event queue is run directly,
    // and with no wxTheApp nothing runs.
    if (wxEventLoopBase::GetActive())
        wxYieldIfNeeded();
    else if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
}

} // namespace

void frmMain::ReadConfig(wxConfigBase* config)
{
    // A missing key reads as -1, and with wxSIZE_USE_EXISTING a -1 keeps the frame's current
    // coordinate or size, so a first run keeps the default geometry.
    const int x = config->ReadLong("x", -1);
    const int y = config->ReadLong("y", -1);
    const int width = config->ReadLong("width", -1);
    const int height = config->ReadLong("height", -1);
    Move(x, y, wxSIZE_USE_EXISTING);
    SetSize(-1, -1, width, height, wxSIZE_USE_EXISTING);

    config->ReadLong("ViewType", 1);
    // m_view_type starts at 1 whatever the stored ViewType holds; the read value is not used.
    m_view_type = 1;

    const long tab = config->ReadLong("ActiveTab", -1);
    // The cast turns a negative tab into a huge unsigned value, so one comparison skips both an
    // unset -1 and an index past the last page, for example -1 with three pages.
    if (static_cast<unsigned long>(tab) < m_notebook->GetPageCount())
        m_notebook->SetSelection(tab);

    m_sort_key = RestoredSortKey(config->ReadLong("SortMovieKey", 0), m_sort_choice->GetStrings());
    // SetSelection is called only when the choice has items.
    if (m_sort_choice->GetCount() > 0)
        m_sort_choice->SetSelection(m_sort_key);

    m_splitter1->SetSashPosition(config->ReadLong("SashPosition", 180), true);
    // SashPositionH holds the lower panel's height, not a sash position; with 278 kept and a frame
    // 600 high the sash goes to 322.
    m_sash_from_bottom = config->ReadLong("SashPositionH", 278);
    m_splitter2->SetSashPosition(SashPositionFromBottom(GetSize().GetHeight(), m_sash_from_bottom),
                                 true);

    m_subfolder_choice->SetSelection(0);
    m_bold_check->SetValue(config->ReadLong("ChkBold", 1) != 0);

    m_search_combo->Clear();
    m_search_combo->Append(ReadSearchHistory(*config));
    m_search_combo->Append(_("(clear history)"));

    const wxString folder = ReadExactText(*config, "SelectedTreeDir");
    // Events already waiting are run before m_skip_tree_events is cleared, so they are handled
    // under its earlier value; only tree events raised after this, such as those of SetPath, meet
    // the cleared flag.
    ProcessWaitingEvents();
    m_skip_tree_events = false;
    if (!folder.empty())
        m_dir_ctrl->SetPath(folder);
    wxSetWorkingDirectory(m_startup_dir);
}

void frmMain::WriteConfig(wxConfigBase* config)
{
    const wxPoint position = GetPosition();
    const wxSize size = GetSize();
    // A frame at x or y of 0 or below writes none of the four values, so the position and size
    // from the last such write are kept.
    if (position.x > 0 && position.y > 0) {
        config->Write("x", static_cast<long>(position.x));
        config->Write("y", static_cast<long>(position.y));
        config->Write("width", static_cast<long>(size.GetWidth()));
        config->Write("height", static_cast<long>(size.GetHeight()));
    }
    config->Write("SelectedTreeDir", m_dir_ctrl->GetPath());
    config->Write("ActiveTab", static_cast<long>(m_notebook->GetSelection()));
    config->Write("SortMovieKey", static_cast<long>(m_sort_key));
    config->Write("SashPosition", static_cast<long>(m_splitter1->GetSashPosition()));
    // The distance from the bottom is stored so ReadConfig can rebuild the sash for any frame
    // height: a frame 700 high with its sash at 422 stores 278.
    config->Write("SashPositionH",
                  static_cast<long>(
                      SashDistanceFromBottom(size.GetHeight(), m_splitter2->GetSashPosition())));
    // ViewSubdirs is written here, but ReadConfig always selects item 0.
    config->Write("ViewSubdirs", static_cast<long>(m_subfolder_choice->GetSelection()));
    config->Write("ChkBold", m_bold_check->GetValue());
    WriteSearchHistory(*config, m_search_combo->GetStrings());
    config->Write("ViewType", static_cast<long>(m_view_type));
}

void frmMain::RemoveTempFilesAll() { EmptyTempDir(); }

// Close(false) lets close handlers veto closing the frame.
void frmMain::OnMenuitemExitClick(wxCommandEvent& event) { Close(false); }

void frmMain::OnMenuitemInitializeSettingClick(wxCommandEvent& event)
{
    // Any answer but wxYES leaves the settings untouched.
    if (ShowMessageBox(_("Initialize and quit OK?"), _("Message"), wxYES_NO | wxICON_EXCLAMATION) !=
        wxYES)
        return;
    // The settings are deleted first, and the process ends right after, so WriteConfig never runs
    // to write them back.
    m_settings_config->DeleteAll();
    // At once: nothing is written back and no window is destroyed.
    CurrentUpdateHooks().exitProcess(0);
}
