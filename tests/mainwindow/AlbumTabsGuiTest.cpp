// The album tabs: the slot rules, the album page and its connections, and the refresh
// that keeps the page, its selection and its first visible row.
#include "BrowserTabDataManager.h"
#include "EventCounter.h"
#include "EventPump.h"
#include "MainWindowFixture.h"
#include "frmmain.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/htmllbox.h>

namespace {

wxArrayString Rows(int count)
{
    wxArrayString rows;
    for (int i = 0; i < count; ++i)
        rows.Add(wxString::Format("<table height=60><tr><td>row %d</td></tr></table>", i));
    return rows;
}

class AlbumTabsTest : public MainWindowTest {
protected:
    AlbumTabsTest() { runNewFileTimer = false; }
    void SetUp() override
    {
        MainWindowTest::SetUp();
        window = StartWindow();
        tabs = window->m_tab_manager.get();
        // The album view drives the tabs with its busy flag set, so that the page changes
        // they make do not come back to it as the user's.
        window->m_busy = true;
    }
    wxString Folder(const char* name) const { return Videos() + "/" + name + "/"; }

    frmMain* window = nullptr;
    BrowserTabDataManager* tabs = nullptr;
};

} // namespace

TEST_F(AlbumTabsTest, SlotsAreTakenFromTheLastUsedOne)
{
    EXPECT_EQ(tabs->GetActiveBrowserTabId(), -1);
    EXPECT_EQ(tabs->GetActiveBrowerTabFolderName(), "");

    bool found = true;
    EXPECT_EQ(tabs->GetBrowserTabId(Folder("a"), &found), ID_BROWSERTAB_BASE + 49);
    EXPECT_FALSE(found);
    // While the first tab lives, the next new folder goes round to slot 0.
    EXPECT_EQ(tabs->GetBrowserTabId(Folder("b"), &found), ID_BROWSERTAB_BASE);
    EXPECT_FALSE(found);
    EXPECT_EQ(tabs->GetBrowserTabId(Folder("a"), &found), ID_BROWSERTAB_BASE + 49);
    EXPECT_TRUE(found);

    // Paths compare as the file system does: with case, and a final separator counts.
    EXPECT_NE(tabs->GetBrowserTabId(Videos() + "/A/"), ID_BROWSERTAB_BASE + 49);
    EXPECT_NE(tabs->GetBrowserTabId(Videos() + "/a"), ID_BROWSERTAB_BASE + 49);
    EXPECT_EQ(tabs->GetBrowserTabId(Videos() + "/x/../a/", &found), ID_BROWSERTAB_BASE + 49);
    EXPECT_TRUE(found);

    ASSERT_NE(tabs->GetBrowserTabDataItem(ID_BROWSERTAB_BASE + 49), nullptr);
    EXPECT_EQ(tabs->GetBrowserTabDataItem(ID_BROWSERTAB_BASE + 49)->GetFolderPath(), Folder("a"));
    EXPECT_EQ(tabs->GetBrowserTabDataItem(ID_BROWSERTAB_BASE - 1), nullptr);
    EXPECT_EQ(tabs->GetBrowserTabDataItem(ID_BROWSERTAB_BASE + 50), nullptr);
    EXPECT_EQ(tabs->GetBrowserTabDataItem(ID_BROWSERTAB_BASE + 7), nullptr);
    EXPECT_EQ(tabs->GetBrowserTabDataItemFreeIndex(49), 3);
    EXPECT_EQ(tabs->GetBrowserTabDataItemFreeIndex(1), 3);
}

TEST_F(AlbumTabsTest, DeletedTabsSlotIsTakenAgainAndFiftyTabsAreAll)
{
    const int first = tabs->CreateNewBrowserTab(Folder("a"), Rows(1));
    EXPECT_EQ(first, ID_BROWSERTAB_BASE + 49);
    tabs->DeleteBrowserTabId(first);
    EXPECT_EQ(window->m_notebook->GetPageCount(), 0u);
    EXPECT_EQ(tabs->GetBrowserTabDataItem(first), nullptr);
    EXPECT_EQ(tabs->CreateNewBrowserTab(Folder("b"), Rows(1)), ID_BROWSERTAB_BASE + 49);

    // An id without tab data changes nothing.
    tabs->DeleteBrowserTabId(ID_BROWSERTAB_BASE + 3);
    tabs->DeleteBrowserTabId(ID_BROWSERTAB_BASE + 60);
    EXPECT_EQ(window->m_notebook->GetPageCount(), 1u);

    for (int i = 0; i < 49; ++i)
        EXPECT_NE(tabs->GetBrowserTabId(Folder("f") + wxString::Format("%d/", i)), -1) << i;
    EXPECT_EQ(tabs->GetBrowserTabId(Folder("one-more")), -1);
    EXPECT_EQ(tabs->CreateNewBrowserTab(Folder("one-more"), Rows(1)), -1);
    EXPECT_EQ(window->m_notebook->GetPageCount(), 1u);
    EXPECT_EQ(tabs->GetBrowserTabDataItemFreeIndex(10), -1);
}

TEST_F(AlbumTabsTest, NewTabMakesAConnectedSelectedPage)
{
    const int id = tabs->CreateNewBrowserTab(Folder("a"), Rows(3));
    ASSERT_EQ(window->m_notebook->GetPageCount(), 1u);
    auto* box = wxDynamicCast(window->m_notebook->GetPage(0), wxSimpleHtmlListBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetId(), id);
    EXPECT_EQ(box->GetName(), "simpleHtmlListBox");
    EXPECT_EQ(box->GetParent(), window->m_notebook);
    EXPECT_EQ(box->GetCount(), 3u);
    EXPECT_FALSE(box->HasMultipleSelection());
    EXPECT_EQ(box->GetBorder(), wxBORDER_SUNKEN);
    EXPECT_EQ(window->m_notebook->GetPageText(0), Folder("a"));
    EXPECT_EQ(tabs->GetActiveBrowserTabId(), id);
    EXPECT_EQ(tabs->GetActiveBrowerTabFolderName(), Folder("a"));
    EXPECT_EQ(tabs->GetSelection(), 0);

    // A folder that has a tab gets its id and no second page.
    EXPECT_EQ(tabs->CreateNewBrowserTab(Folder("a"), Rows(5)), id);
    EXPECT_EQ(window->m_notebook->GetPageCount(), 1u);

    // The page's events go to the main window's handlers.
    const wxEventType mouse[] = {wxEVT_LEFT_DOWN,   wxEVT_LEFT_UP,      wxEVT_LEFT_DCLICK,
                                 wxEVT_RIGHT_DOWN,  wxEVT_RIGHT_UP,     wxEVT_RIGHT_DCLICK,
                                 wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,    wxEVT_MIDDLE_DCLICK,
                                 wxEVT_MOTION,      wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW,
                                 wxEVT_MOUSEWHEEL};
    for (wxEventType type : mouse)
        EXPECT_TRUE(
            box->Disconnect(id, type, wxMouseEventHandler(frmMain::OnMouse), nullptr, window))
            << type;
    EXPECT_TRUE(box->Disconnect(id, wxEVT_CONTEXT_MENU,
                                wxContextMenuEventHandler(frmMain::OnContextMenu), nullptr,
                                window));
    EXPECT_TRUE(box->Disconnect(id, wxEVT_KEY_DOWN, wxKeyEventHandler(frmMain::OnKeyDown), nullptr,
                                window));

    EXPECT_EQ(tabs->GetBrowserTabDataItem(id)->GetMoviePath(0), "");
    tabs->GetBrowserTabDataItem(id)->GetMoviePathStrings()->Add("/v/a.mp4");
    EXPECT_EQ(tabs->GetBrowserTabDataItem(id)->GetMoviePath(0), "/v/a.mp4");
    EXPECT_EQ(tabs->GetBrowserTabDataItem(id)->GetMoviePath(1), "");
    EXPECT_EQ(tabs->GetBrowserTabDataItem(id)->GetMoviePath(static_cast<size_t>(-1)), "");
}

TEST_F(AlbumTabsTest, RefreshKeepsPageSelectionAndFirstRowWithoutASelectionEvent)
{
    const int id = tabs->CreateNewBrowserTab(Folder("a"), Rows(20));
    auto* box = wxDynamicCast(window->FindWindow(id), wxSimpleHtmlListBox);
    ASSERT_NE(box, nullptr);
    // The page is on the screen, laid out: fewer rows fit than there are.
    auto laidOut = [box] {
        return box->IsShownOnScreen() && box->GetClientSize().y > 0 &&
            box->GetVisibleRowsEnd() < box->GetItemCount();
    };
    ASSERT_TRUE(PumpUntil(laidOut))
        << "rows " << box->GetVisibleRowsBegin() << " to " << box->GetVisibleRowsEnd() << " of "
        << box->GetItemCount() << " visible, " << box->GetClientSize().y << " pixels high";
    ASSERT_TRUE(PumpUntilSettled());
    box->SetSelection(5);
    box->ScrollToRow(3);
    ASSERT_TRUE(PumpUntilSettled());
    ASSERT_EQ(box->GetVisibleRowsBegin(), 3u);

    EventCounter selections(window, wxEVT_LISTBOX);
    tabs->RefreshBrowserTabId(id, Rows(6));
    ASSERT_TRUE(PumpUntilSettled());
    // The same box, still page 0 with its id: nothing was destroyed under a caller.
    EXPECT_EQ(window->FindWindow(id), box);
    EXPECT_EQ(window->m_notebook->GetPage(0), box);
    EXPECT_EQ(window->m_notebook->GetPageText(0), Folder("a"));
    EXPECT_EQ(box->GetCount(), 6u);
    EXPECT_EQ(box->GetSelection(), 5);

    tabs->RefreshBrowserTabId(id, Rows(20));
    ASSERT_TRUE(PumpUntilSettled());
    EXPECT_EQ(box->GetSelection(), 5);
    box->ScrollToRow(3);
    tabs->RefreshBrowserTabId(id, Rows(20));
    EXPECT_EQ(box->GetVisibleRowsBegin(), 3u);

    // A selection past the new rows goes, and the page shows its first row. What the
    // refreshes queued has been handled: no selection event was among it.
    tabs->RefreshBrowserTabId(id, Rows(4));
    ASSERT_TRUE(PumpUntilSettled());
    EXPECT_EQ(box->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(box->GetVisibleRowsBegin(), 0u);
    EXPECT_EQ(selections.Count(), 0);
}

// Closing the album page once removed it twice: once by the tab manager and once by
// the notebook itself.
TEST_F(AlbumTabsTest, PageCloseRequestDeletesThePageOnce)
{
    const int id = tabs->CreateNewBrowserTab(Folder("a"), Rows(2));
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, ID_AUINOTEBOOK_BROWSER);
    close.SetEventObject(window->m_notebook);
    close.SetSelection(0);
    window->m_notebook->ProcessWindowEvent(close);
    EXPECT_FALSE(close.IsAllowed());
    EXPECT_EQ(window->m_notebook->GetPageCount(), 0u);
    EXPECT_EQ(tabs->GetBrowserTabDataItem(id), nullptr);
}
