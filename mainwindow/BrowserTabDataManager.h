// The album tabs: 50 slots of tab data, each with an album page (an HTML list box) in
// the album notebook, and the page's events connected to the main window.
#pragma once

#include "BrowserTabDataItem.h"
#include "MainIds.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <array>
#include <functional>
#include <memory>

class AlbumPage;
class AlbumRecords;
class AlbumRowMaker;
class frmMain;
class wxAuiNotebook;
class wxSimpleHtmlListBox;

class BrowserTabDataManager {
public:
    static constexpr int SLOT_COUNT = BROWSERTAB_SLOT_COUNT;

    // The notebook is the owner's child window with the id notebookId.
    BrowserTabDataManager(frmMain* owner, int baseId, int notebookId);
    // Deletes the tab data left in the slots, never a page.
    ~BrowserTabDataManager();
    BrowserTabDataManager(const BrowserTabDataManager&) = delete;
    BrowserTabDataManager& operator=(const BrowserTabDataManager&) = delete;

    // The data of tab id; null outside base to base + 49 or for an empty slot.
    BrowserTabDataItem* GetBrowserTabDataItem(int id);
    // The slot whose folder is the same folder, searched from the last used slot; -1.
    int GetBrowserTabIndexByFolderPath(const wxString& folder);
    // The tab id of a folder, making tab data for a new folder; found (when given) is
    // true only when the folder had a tab. -1 when it is new and every slot is filled.
    int GetBrowserTabId(const wxString& folder, bool* found = nullptr);
    // The tab id of a folder, after making and selecting its page when it is new; -1.
    int CreateNewBrowserTab(const wxString& folder, const wxArrayString& rows);
    // The same with the album's records as rows, each made by maker when it is shown;
    // the tab's movie paths are the records' paths.
    int CreateNewBrowserTab(const wxString& folder, std::shared_ptr<const AlbumRecords> records,
                            std::shared_ptr<const AlbumRowMaker> maker);
    // Puts new rows into the page of tab id, keeping its id, page position, selected row
    // and first visible row where they still exist; sends no selection event.
    void RefreshBrowserTabId(int id, const wxArrayString& rows);
    // The same with records; the tab's movie paths become the records' paths.
    void RefreshBrowserTabId(int id, std::shared_ptr<const AlbumRecords> records,
                             std::shared_ptr<const AlbumRowMaker> maker);
    // Deletes notebook page 0 and the tab data of id, when id has tab data.
    void DeleteBrowserTabId(int id);
    // The window id of the selected page; -1 when no page is selected.
    int GetActiveBrowserTabId();
    // The text (the folder) of the selected page; empty when none is selected.
    wxString GetActiveBrowerTabFolderName();
    // The notebook's selected page index.
    int GetSelection();
    // The first empty slot after from, going round to from itself; -1 when all are filled.
    int GetBrowserTabDataItemFreeIndex(int from);

    // Whether two tab folders are the same: their path texts compared with case, after
    // "." and ".." are resolved; a final separator makes a folder text differ from
    // the same text without one.
    static bool IsSameFolder(const wxString& a, const wxString& b);

private:
    // A new, empty album page, its events connected to the owner.
    wxSimpleHtmlListBox* NewPage(int id);
    // Makes the page of a new folder and fills it; the tab id, or -1.
    int CreateTab(const wxString& folder, const std::function<void(AlbumPage*)>& fill);
    // Fills the page of tab id with rowCount new rows, keeping selection and first row.
    void RefreshTab(int id, size_t rowCount, const std::function<void(AlbumPage*)>& fill);

    frmMain* m_owner;
    wxAuiNotebook* m_notebook;
    int m_base_id;
    int m_last_slot = -1;
    std::array<std::unique_ptr<BrowserTabDataItem>, SLOT_COUNT> m_slots;
};
