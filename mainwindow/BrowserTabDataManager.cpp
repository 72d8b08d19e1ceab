// The album tabs and their pages.
#include "BrowserTabDataManager.h"

#include "AlbumPage.h"
#include "AlbumRecords.h"

#include "FilePath.h"
#include "frmmain.h"

#include <wx/aui/auibook.h>
#include <wx/htmllbox.h>

namespace {

// The mouse events of an album page that go to the main window.
const wxEventTypeTag<wxMouseEvent>* const kPageMouseEvents[] = {
    &wxEVT_LEFT_DOWN,     &wxEVT_LEFT_UP,      &wxEVT_LEFT_DCLICK,  &wxEVT_RIGHT_DOWN,
    &wxEVT_RIGHT_UP,      &wxEVT_RIGHT_DCLICK, &wxEVT_MIDDLE_DOWN,  &wxEVT_MIDDLE_UP,
    &wxEVT_MIDDLE_DCLICK, &wxEVT_MOTION,       &wxEVT_ENTER_WINDOW, &wxEVT_LEAVE_WINDOW,
    &wxEVT_MOUSEWHEEL};

// Only a forward slash counts, so a folder given with a trailing slash and the same folder without
// it differ in IsSameFolder.
bool EndsWithSeparator(const wxString& path) { return !path.empty() && path.Last() == '/'; }

} // namespace

// m_notebook stays null when notebookId names no wxAuiNotebook; then GetSelection answers -1, and
// CreateTab, RefreshTab and DeleteBrowserTabId skip their notebook work.
BrowserTabDataManager::BrowserTabDataManager(frmMain* owner, int baseId, int notebookId)
    : m_owner(owner), m_notebook(wxDynamicCast(owner->FindWindow(notebookId), wxAuiNotebook)),
      m_base_id(baseId)
{
}

BrowserTabDataManager::~BrowserTabDataManager() = default;

bool BrowserTabDataManager::IsSameFolder(const wxString& a, const wxString& b)
{
    // Both paths must agree on the trailing slash before their normalized forms are compared, so
    // "a/b" and "a/b/" never match.
    return EndsWithSeparator(a) == EndsWithSeparator(b) &&
        FilePath::Normalize(a) == FilePath::Normalize(b);
}

BrowserTabDataItem* BrowserTabDataManager::GetBrowserTabDataItem(int id)
{
    // Tab ids are m_base_id plus a slot index; an id outside the slot range, or the id of an empty
    // slot, gives null.
    const int slot = id - m_base_id;
    if (slot < 0 || slot >= SLOT_COUNT)
        return nullptr;
    return m_slots[slot].get();
}

int BrowserTabDataManager::GetBrowserTabIndexByFolderPath(const wxString& folder)
{
    for (int i = 0; i < SLOT_COUNT; ++i) {
        // The search starts at the last used slot and wraps, so the most recently used tab is
        // found first when two slots match.
        const int slot = (m_last_slot + i + SLOT_COUNT) % SLOT_COUNT;
        if (m_slots[slot] && IsSameFolder(m_slots[slot]->GetFolderPath(), folder))
            return slot;
    }
    return -1;
}

int BrowserTabDataManager::GetBrowserTabId(const wxString& folder, bool* found)
{
    if (found)
        *found = false;
    // A tab already open for the folder is reused and becomes the last used slot.
    const int known = GetBrowserTabIndexByFolderPath(folder);
    if (known >= 0) {
        if (found)
            *found = true;
        m_last_slot = known;
        return m_base_id + known;
    }
    // Otherwise the first empty slot, counting on from the last used one, takes a new item for the
    // folder; the result is -1 when every slot is taken.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        const int slot = (m_last_slot + i + SLOT_COUNT) % SLOT_COUNT;
        if (!m_slots[slot]) {
            m_slots[slot] = std::make_unique<BrowserTabDataItem>(folder);
            m_last_slot = slot;
            return m_base_id + slot;
        }
    }
    return -1;
}

wxSimpleHtmlListBox* BrowserTabDataManager::NewPage(int id)
{
    auto* box = new AlbumPage(m_notebook, id);
    // Each page's mouse, context-menu and key events go to the main window's handlers, with
    // m_owner as the handler object.
    for (const wxEventTypeTag<wxMouseEvent>* type : kPageMouseEvents)
        box->Connect(id, *type, wxMouseEventHandler(frmMain::OnMouse), nullptr, m_owner);
    box->Connect(id, wxEVT_CONTEXT_MENU, wxContextMenuEventHandler(frmMain::OnContextMenu), nullptr,
                 m_owner);
    box->Connect(id, wxEVT_KEY_DOWN, wxKeyEventHandler(frmMain::OnKeyDown), nullptr, m_owner);
    return box;
}

int BrowserTabDataManager::CreateTab(const wxString& folder,
                                     const std::function<void(AlbumPage*)>& fill)
{
    bool found = false;
    const int id = GetBrowserTabId(folder, &found);
    // No page is made for a folder already open (its id is returned as it is), when no slot is
    // free, or without a notebook; in that last case the slot still holds the new item.
    if (id == -1 || found || !m_notebook)
        return id;
    // NewPage always makes an AlbumPage, so the downcast holds.
    auto* page = static_cast<AlbumPage*>(NewPage(id));
    m_notebook->AddPage(page, folder, false);
    m_notebook->SetSelection(m_notebook->GetPageCount() - 1);
    // The rows go in once the page has its size, so they are laid out once, at its width.
    fill(page);
    return id;
}

int BrowserTabDataManager::CreateNewBrowserTab(const wxString& folder, const wxArrayString& rows)
{
    return CreateTab(folder, [&](AlbumPage* page) { page->Set(rows); });
}

int BrowserTabDataManager::CreateNewBrowserTab(const wxString& folder,
                                               std::shared_ptr<const AlbumRecords> records,
                                               std::shared_ptr<const AlbumRowMaker> maker)
{
    // The tab item gets the same records object as the page, so both read the movie paths from one
    // copy; an id of -1 finds no item.
    const int id = CreateTab(folder, [&](AlbumPage* page) { page->SetRecords(records, maker); });
    if (BrowserTabDataItem* item = GetBrowserTabDataItem(id))
        item->SetAlbumRecords(records);
    return id;
}

void BrowserTabDataManager::RefreshTab(int id, size_t rowCount,
                                       const std::function<void(AlbumPage*)>& fill)
{
    // The page keeps its list box: the rows are replaced in place, because this runs
    // from the box's own handlers, popup menus and yields, where destroying it would
    // pull the box from under them.
    auto* box = dynamic_cast<AlbumPage*>(m_notebook ? m_notebook->FindWindow(id) : nullptr);
    if (!box)
        return;
    // The selection and the first visible row are read before the rows change, so that the view
    // can be restored afterwards.
    const int selected = box->GetSelection();
    const size_t firstVisible = box->GetVisibleRowsBegin();
    // Freeze holds the redraw until Thaw, so the cleared, refilled and reselected box is drawn
    // once.
    box->Freeze();
    box->SetSelection(wxNOT_FOUND);
    fill(box);
    // The old selected row is kept only when it still exists: with 10 new rows, row 4 is selected
    // again and the old first visible row scrolled to, while row 12 or no selection sends the view
    // back to the top.
    if (selected >= 0 && static_cast<size_t>(selected) < rowCount) {
        box->SetSelection(selected);
        box->ScrollToRow(firstVisible);
    } else {
        box->ScrollToRow(0);
    }
    box->Thaw();
}

void BrowserTabDataManager::RefreshBrowserTabId(int id, const wxArrayString& rows)
{
    RefreshTab(id, rows.GetCount(), [&](AlbumPage* page) { page->Set(rows); });
}

void BrowserTabDataManager::RefreshBrowserTabId(int id, std::shared_ptr<const AlbumRecords> records,
                                                std::shared_ptr<const AlbumRowMaker> maker)
{
    if (BrowserTabDataItem* item = GetBrowserTabDataItem(id))
        item->SetAlbumRecords(records);
    // Null records refresh to an empty page with a count of 0, so no selection is restored.
    const size_t count = records ? records->size() : 0;
    RefreshTab(id, count, [&](AlbumPage* page) { page->SetRecords(records, maker); });
}

void BrowserTabDataManager::DeleteBrowserTabId(int id)
{
    const int slot = id - m_base_id;
    if (slot < 0 || slot >= SLOT_COUNT || !m_slots[slot])
        return;
    if (m_notebook && m_notebook->GetPageCount() > 0)
        m_notebook->DeletePage(0);
    // Freeing the slot lets GetBrowserTabId give its id to another folder.
    m_slots[slot].reset();
}

int BrowserTabDataManager::GetActiveBrowserTabId()
{
    const int page = GetSelection();
    if (page < 0)
        return -1;
    // The id is that of the page window, which NewPage created with the tab id.
    return m_notebook->GetPage(page)->GetId();
}

wxString BrowserTabDataManager::GetActiveBrowerTabFolderName()
{
    const int page = GetSelection();
    if (page < 0)
        return wxString();
    return m_notebook->GetPageText(page);
}

int BrowserTabDataManager::GetSelection() { return m_notebook ? m_notebook->GetSelection() : -1; }

int BrowserTabDataManager::GetBrowserTabDataItemFreeIndex(int from)
{
    for (int i = 1; i <= SLOT_COUNT; ++i) {
        // The check starts one past from and ends at from itself; the double modulo keeps a
        // negative from in range, so from = -1 checks slot 0 first.
        const int slot = ((from + i) % SLOT_COUNT + SLOT_COUNT) % SLOT_COUNT;
        if (!m_slots[slot])
            return slot;
    }
    return -1;
}
