// The main window's event table: which handler an event reaches. For an event the
// first entry of its type whose id matches wins, so the order of the entries decides
// that a timer or command with a number of its own never lands in a catch-all entry.
#include "frmmain.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/dirctrl.h>
#include <wx/process.h>
#include <wx/spinbutt.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>

namespace {

// Reads the window's static table as the framework walks it.
struct EventTable : frmMain {
    static const wxEventTableEntry* Entries() { return sm_eventTable.entries; }
};

// The handler of the first entry that takes (type, id); null when none does.
wxEventFunction FirstHandler(wxEventType type, int id)
{
    for (const wxEventTableEntry* entry = EventTable::Entries(); entry->m_fn; ++entry) {
        if (entry->m_eventType != type)
            continue;
        const bool matches = entry->m_id == wxID_ANY ||
            (entry->m_lastId == wxID_ANY ? id == entry->m_id
                                         : id >= entry->m_id && id <= entry->m_lastId);
        if (matches)
            return entry->m_fn->GetEvtMethod();
    }
    return nullptr;
}

int EntryCount()
{
    int count = 0;
    for (const wxEventTableEntry* entry = EventTable::Entries(); entry->m_fn; ++entry)
        ++count;
    return count;
}

} // namespace

TEST(EventRoutingTest, EveryEventReachesItsOwnHandler)
{
    const struct {
        const char* what;
        wxEventType type;
        int id;
        wxEventFunction handler;
    } cases[] = {
        {"new-file timer", wxEVT_TIMER, ID_UPDATE_TIMER,
         wxTimerEventHandler(frmMain::OnUpdateTimer)},
        {"refresh timer", wxEVT_TIMER, ID_REFRESH_TIMER,
         wxTimerEventHandler(frmMain::OnRefreshTimer)},
        {"poll timer", wxEVT_TIMER, wxID_ANY, wxTimerEventHandler(frmMain::OnTimer)},
        {"another timer", wxEVT_TIMER, 4711, wxTimerEventHandler(frmMain::OnTimer)},
        {"watch-folder command", wxEVT_MENU, ID_FRMWATCHFOLDERS_UPDATE_CHECK,
         wxCommandEventHandler(frmMain::OnFrmWatchFoldersUpdateCheck)},
        {"next thumbnail job", wxEVT_MENU, ID_CREATE_THUMB,
         wxCommandEventHandler(frmMain::OnCreateThumb)},
        {"select a row again", wxEVT_MENU, ID_SELECT_ROW,
         wxCommandEventHandler(frmMain::OnSelectRow)},
        {"About", wxEVT_MENU, wxID_ABOUT, wxCommandEventHandler(frmMain::OnAboutClick)},
        {"e&Xit", wxEVT_MENU, ID_MENUITEM_EXIT,
         wxCommandEventHandler(frmMain::OnMenuitemExitClick)},
        {"&Initialize Setting", wxEVT_MENU, ID_MENUITEM_INITIALIZE_SETTING,
         wxCommandEventHandler(frmMain::OnMenuitemInitializeSettingClick)},
        {"a command without entry", wxEVT_MENU, 4711, nullptr},
        {"snapshot process end", wxEVT_END_PROCESS, 0,
         wxProcessEventHandler(frmMain::OnProcessTerm)},
        {"album row selected", wxEVT_LISTBOX, ID_BROWSERTAB_BASE + 49,
         wxCommandEventHandler(frmMain::OnLboxSelect)},
        {"folder tree selection", wxEVT_TREE_SEL_CHANGED, wxID_TREECTRL,
         wxTreeEventHandler(frmMain::OnGenericdirctrlSelChanged)},
        {"frame key", wxEVT_KEY_DOWN, ID_FRMMAIN, wxKeyEventHandler(frmMain::OnKeyDown)},
        {"size", wxEVT_SIZE, ID_FRMMAIN, wxSizeEventHandler(frmMain::OnSize)},
        {"idle", wxEVT_IDLE, ID_FRMMAIN, wxIdleEventHandler(frmMain::OnIdle)},
        {"score up", wxEVT_SCROLL_LINEUP, ID_SPINBUTTON_SCORE,
         wxSpinEventHandler(frmMain::OnSpinbuttonScoreUp)},
        {"score down", wxEVT_SCROLL_LINEDOWN, ID_SPINBUTTON_SCORE,
         wxSpinEventHandler(frmMain::OnSpinbuttonScoreDown)},
        {"sash of the lower panel", wxEVT_SPLITTER_SASH_POS_CHANGED, ID_SPLITTERWINDOW2,
         wxSplitterEventHandler(frmMain::OnSplitterwindow2SashPosChanged)},
        {"sash of the folder pane", wxEVT_SPLITTER_SASH_POS_CHANGED, ID_SPLITTERWINDOW1, nullptr},
        {"album page close", wxEVT_AUINOTEBOOK_PAGE_CLOSE, ID_AUINOTEBOOK_BROWSER,
         wxAuiNotebookEventHandler(frmMain::OnAuinotebookBrowserPageClose)},
        {"Stop", wxEVT_BUTTON, ID_BUTTON_STOP, wxCommandEventHandler(frmMain::OnButtonStopClick)},
        {"update button", wxEVT_BUTTON, ID_BUTTON_CREATE_THUMBNAIL,
         wxCommandEventHandler(frmMain::OnButtonCreateThumbnailClick)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(FirstHandler(c.type, c.id) == c.handler) << c.what;

    // The spin arrows report with the scroll event types that the table names.
    EXPECT_EQ(static_cast<wxEventType>(wxEVT_SPIN_UP),
              static_cast<wxEventType>(wxEVT_SCROLL_LINEUP));
    EXPECT_EQ(static_cast<wxEventType>(wxEVT_SPIN_DOWN),
              static_cast<wxEventType>(wxEVT_SCROLL_LINEDOWN));
    EXPECT_EQ(EntryCount(), 47);
}
