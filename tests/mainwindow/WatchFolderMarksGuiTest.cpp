// Watch folders in bold in the folder tree with "Bold" ticked: after a restart for the
// folders that the restored selection brings into the tree, and for folders that a later
// expansion brings, also where they lie outside the tree's visible area.
#include "ConfigStore.h"
#include "DbAccessor.h"
#include "EventPump.h"
#include "MainWindowFixture.h"
#include "frmmain.h"

#include <gtest/gtest.h>
#include <wx/dirctrl.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/treectrl.h>

namespace {

class WatchFolderMarksTest : public MainWindowTest {
protected:
    WatchFolderMarksTest() { runNewFileTimer = false; }

    wxString MakeFolder(const wxString& path)
    {
        const wxString folder = Videos() + "/" + path;
        EXPECT_TRUE(wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL)) << folder;
        return folder;
    }
    void AddWatchFolder(const wxString& folder)
    {
        DbAccessor db(CatalogueFolder() + "/Reelkeep.db");
        WatchRec rec;
        rec.m_dir = folder + "/";
        rec.m_auto = rec.m_watch = rec.m_sub = "0";
        ASSERT_EQ(db.InsertIntoWatchRec(rec), 0) << folder;
    }
    // The tree's item of a folder among the children of parent; invalid when none.
    static wxTreeItemId Child(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& name)
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
             item = tree->GetNextChild(parent, cookie))
            if (tree->GetItemText(item) == name)
                return item;
        return wxTreeItemId();
    }
};

} // namespace

TEST_F(WatchFolderMarksTest, RestartedTreeAndLaterExpansionsShowWatchFoldersInBold)
{
    const wxString selected = MakeFolder("Series/Season 1");
    // Many folders before the last one, so that it lies below the tree's visible area.
    for (int i = 0; i < 60; ++i)
        MakeFolder(wxString::Format("Archive/Box %02d", i));
    const wxString last = MakeFolder("Archive/Zz last box");
    StartWindow();
    AddWatchFolder(selected);
    AddWatchFolder(last);
    CloseWindow();
    {
        platform::ConfigStore store("Orvanta", "Reelkeep");
        store.Write("ChkBold", 1L);
        store.Write("SelectedTreeDir", selected);
    }

    frmMain* window = StartWindow();
    wxTreeCtrl* tree = window->m_dir_tree;
    const wxTreeItemId selectedItem = tree->GetSelection();
    ASSERT_TRUE(selectedItem.IsOk());
    ASSERT_EQ(window->m_dir_ctrl->GetPath(selectedItem), selected);
    EXPECT_TRUE(tree->IsBold(selectedItem)) << selected << " is not bold after the restart";
    EXPECT_FALSE(tree->IsBold(tree->GetItemParent(selectedItem)));

    // The archive's branch, expanded now: its last folder lies beyond the visible area.
    window->m_dir_ctrl->SetPath(Videos() + "/Archive");
    const wxTreeItemId archive = tree->GetSelection();
    ASSERT_TRUE(archive.IsOk());
    tree->Expand(archive);
    PumpUntilSettled();
    const wxTreeItemId lastItem = Child(tree, archive, "Zz last box");
    ASSERT_TRUE(lastItem.IsOk()) << "no item of " << last;
    EXPECT_FALSE(tree->IsVisible(lastItem)) << "the last box should lie below the visible area";
    EXPECT_TRUE(tree->IsBold(lastItem)) << last << " is not bold after its branch was expanded";
    EXPECT_FALSE(tree->IsBold(Child(tree, archive, "Box 00")));
}
