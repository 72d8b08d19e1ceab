// The main window's face: menus, controls with their ids, labels, tooltips, sizes and
// styles, the button images, the context menus and the rule that keeps the lower
// panel's height.
#include "BrowserTabDataManager.h"
#include "ConfigStore.h"
#include "DataRecordParser.h"
#include "ControlDrivers.h"
#include "EventCounter.h"
#include "EventPump.h"
#include "MainWindowFixture.h"
#include "MakerSite.h"
#include "ProgramValues.h"
#include "UpdateHooks.h"
#include "frmconfig.h"
#include "frmmain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dirctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/spinbutt.h>
#include <wx/splitter.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <vector>

using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// A main window that records its popup menus instead of showing them.
struct Popup {
    wxPoint point;
    std::vector<int> ids; // the items' ids, separators as wxID_SEPARATOR
    // One flag per item in the same order as ids, separators included.
    std::vector<bool> enabled;
};

// Overriding DoPopupMenu keeps menus from opening, so no test blocks in a modal popup loop and
// each popup's contents can be inspected afterwards.
class PopupRecordingFrame : public frmMain {
public:
    using frmMain::frmMain;
    std::vector<Popup> popups;
    int choose = wxID_NONE; // the item a recorded popup chooses

protected:
    // Records the position and every item's id and enabled state. When choose is set, SendEvent
    // dispatches that id as the menu's command, as a user's pick would. Returning true reports the
    // popup as shown.
    bool DoPopupMenu(wxMenu* menu, int x, int y) override
    {
        Popup popup{wxPoint(x, y), {}, {}};
        for (const wxMenuItem* item : menu->GetMenuItems()) {
            popup.ids.push_back(item->IsSeparator() ? wxID_SEPARATOR : item->GetId());
            popup.enabled.push_back(item->IsEnabled());
        }
        popups.push_back(popup);
        // wxID_NONE means the popup closes with nothing chosen.
        if (choose != wxID_NONE)
            menu->SendEvent(choose);
        return true;
    }
};

// Has the signature of frmMain's constructor and is passed to StartWindow, so the fixture creates
// the recording frame instead of a plain one.
frmMain* MakeRecordingFrame(wxWindow* parent, wxWindowID id, const wxString& caption,
                            const wxPoint& pos, const wxSize& size, long style)
{
    return new PopupRecordingFrame(parent, id, caption, pos, size, style);
}

// The ids of a menu's items in order, separators as wxID_SEPARATOR.
std::vector<int> ItemIds(const wxMenu* menu)
{
    std::vector<int> ids;
    for (const wxMenuItem* item : menu->GetMenuItems())
        ids.push_back(item->IsSeparator() ? wxID_SEPARATOR : item->GetId());
    return ids;
}

// False when either bitmap is invalid or the sizes differ; otherwise only the RGB bytes are
// compared, so alpha and masks play no part.
bool SameImage(const wxBitmap& a, const wxBitmap& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return false;
    const wxImage ia = a.ConvertToImage();
    const wxImage ib = b.ConvertToImage();
    // wxImage keeps three bytes per pixel, so a 16 by 16 image compares 768 bytes.
    return memcmp(ia.GetData(), ib.GetData(), ia.GetWidth() * ia.GetHeight() * 3) == 0;
}

class LayoutTest : public MainWindowTest {
protected:
    // As in the HTML tests, the new-file timer stays off so it cannot move the folder control
    // while controls are checked.
    LayoutTest() { runNewFileTimer = false; }
};

} // namespace

TEST_F(LayoutTest, MenuBarHoldsFourMenusWithTheirItems)
{
    frmMain* window = StartWindow();
    wxMenuBar* bar = window->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(1), "&WatchDirCtrl");
    EXPECT_EQ(bar->GetMenuLabel(2), "&Movie");
    EXPECT_EQ(bar->GetMenuLabel(3), "Help_Windows");
    EXPECT_EQ(bar->GetMenu(3), window->m_menu_help);
    // The view-type menu is out of the bar, empty, and kept.
    EXPECT_EQ(bar->FindMenu("&Skins"), wxNOT_FOUND);
    // Checked both with and without the mnemonic.
    EXPECT_EQ(bar->FindMenu("Skins"), wxNOT_FOUND);
    ASSERT_NE(window->m_menu_skins, nullptr);
    // Not attached to any menu bar, yet the object still exists and can be queried.
    EXPECT_FALSE(window->m_menu_skins->IsAttached());
    EXPECT_EQ(window->m_menu_skins->GetMenuItemCount(), 0u);

    const int sep = wxID_SEPARATOR;
    struct MenuCase {
        wxMenu* menu;
        std::vector<int> ids;
    } menus[] = {
        {window->m_menu_file,
         {ID_MENUITEM_SHOW_HTML, sep, ID_MENUITEM_COMMON_SETTING, sep,
          ID_MENUITEM_INITIALIZE_SETTING, sep, ID_MENUITEM_EXIT}},
        {window->m_menu_watch_dir,
         {ID_MENUITEM_CREATE_THUMBNAIL, ID_MENUITEM_EDIT_WATCH_FOLDER, sep,
          ID_MENUITEM_OPEN_FOLDER}},
        {window->m_menu_movie,
         {ID_MENUITEM_PLAY_MOVIE, ID_MENUITEM_OPEN_MOVIE_FOLDER, sep,
          ID_MENUITEM_RECREATE_THUMBNAIL, ID_MENUITEM_RECREATE_THUMBNAIL2, sep,
          ID_MENUITEM_REMOVE_MOVIE_FILE}},
        {window->m_menu_help,
         {ID_MENUITEM_MANUAL, ID_MENUITEM_SUPPORT, ID_MENUITEM_UPDATE, sep, wxID_ABOUT}},
    };
    // Order counts: the lists must match item by item, separators included.
    for (const MenuCase& c : menus)
        EXPECT_EQ(ItemIds(c.menu), c.ids);

    const struct {
        int id;
        const char* label;
    } labels[] = {
        {ID_MENUITEM_SHOW_HTML, "&Show Html View"},
        {ID_MENUITEM_COMMON_SETTING, "C&ommon setting"},
        {ID_MENUITEM_INITIALIZE_SETTING, "&Initialize Setting"},
        {ID_MENUITEM_EXIT, "e&Xit"},
        {ID_MENUITEM_CREATE_THUMBNAIL, "Create &Thumbnail"},
        {ID_MENUITEM_EDIT_WATCH_FOLDER, "Edit watch &folder"},
        {ID_MENUITEM_OPEN_FOLDER, "&Open movie folder"},
        {ID_MENUITEM_PLAY_MOVIE, "&Play Movie"},
        {ID_MENUITEM_OPEN_MOVIE_FOLDER, "&Open movie folder"},
        {ID_MENUITEM_RECREATE_THUMBNAIL, "&ReCreate Thumbnail 1"},
        {ID_MENUITEM_RECREATE_THUMBNAIL2, "&ReCreate Thumbnail 2"},
        {ID_MENUITEM_REMOVE_MOVIE_FILE, "&Remove movie file"},
        {ID_MENUITEM_MANUAL, "&Manual"},
        {ID_MENUITEM_SUPPORT, "&Support"},
        {ID_MENUITEM_UPDATE, "&Update"},
        {wxID_ABOUT, "&About"},
    };
    for (const auto& l : labels) {
        // FindItem searches every menu of the bar; two items share the label "&Open movie folder"
        // under different ids.
        wxMenuItem* item = bar->FindItem(l.id);
        ASSERT_NE(item, nullptr) << l.id;
        EXPECT_EQ(item->GetItemLabel(), l.label) << l.id;
        EXPECT_EQ(item->GetKind(), wxITEM_NORMAL) << l.id;
        EXPECT_EQ(item->GetHelp(), "") << l.id;
        EXPECT_TRUE(item->IsEnabled()) << l.id;
    }
    // A highlighted item puts its help text into the status bar: nothing, also for the
    // framework's stock "&About".
    window->m_status_bar->SetStatusText("before", 0);
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, wxID_ABOUT, window->m_menu_help);
    highlight.SetEventObject(window->m_menu_help);
    // Dispatched to the frame, whose default highlight handling writes the item's help into field
    // 0.
    window->ProcessWindowEvent(highlight);
    EXPECT_EQ(window->m_status_bar->GetStatusText(0), "");
}

TEST_F(LayoutTest, ControlsHaveTheirIdsLabelsTooltipsAndPlaces)
{
    frmMain* window = StartWindow();
    // The folder panel has no member of its own and is found by id.
    wxWindow* folderPanel = window->FindWindow(ID_PANEL_FOLDER);
    ASSERT_NE(folderPanel, nullptr);
    const struct {
        wxWindow* control;
        int id;
        wxWindow* parent;
        const char* label; // null: not checked
        const char* tooltip; // empty: none
    } controls[] = {
        {window->m_sort_choice, ID_CHOICE_SORT_MOVIE, window, nullptr, ""},
        {window->m_search_combo, ID_COMBOBOX_SEARCH, window, nullptr, ""},
        {window->m_clear_button, ID_BUTTON_CLEAR, window, "CLR", "CLR"},
        {window->m_search_button, ID_BUTTON_SEARCH, window, nullptr, "Refresh"},
        {window->m_count_label, wxID_STATIC, window, "0ken", ""},
        {window->m_dirty_marker, ID_STATICBITMAP_DIRTY, window, nullptr, ""},
        {window->m_update_button, ID_BUTTON_CREATE_THUMBNAIL, window, nullptr,
         "CreateThumbnail  tooltip"},
        {window->FindWindow(ID_STATICBITMAP_LOGO), ID_STATICBITMAP_LOGO, window, nullptr, ""},
        {window->m_splitter1, ID_SPLITTERWINDOW1, window, nullptr, ""},
        {folderPanel, ID_PANEL_FOLDER, window->m_splitter1, nullptr, ""},
        {window->m_subfolder_choice, ID_CHOICE_SUBFOLDER, folderPanel, nullptr, ""},
        {window->m_bold_check, ID_CHECKBOX_BOLD, folderPanel, "Bold", "Bold"},
        {window->m_dir_ctrl, ID_GENERICDIRCTRL, folderPanel, nullptr, ""},
        {window->m_desktop_button, ID_BUTTON_DESKTOP, folderPanel, "Desktop", "Desktop"},
        {window->m_myvideo_button, ID_BUTTON_MYDOCUMENTS, folderPanel, "My Video", "My Video"},
        {window->m_home_button, ID_BUTTON_HOME, folderPanel, "Home", "Home"},
        {window->m_splitter2, ID_SPLITTERWINDOW2, window->m_splitter1, nullptr, ""},
        {window->m_notebook, ID_AUINOTEBOOK_BROWSER, window->m_splitter2, nullptr, ""},
        {window->m_score_panel, ID_PANEL_SCORE, window->m_splitter2, nullptr, ""},
        {window->m_score_label, wxID_STATIC, window->m_score_panel, "", ""},
        {window->m_score_spin, ID_SPINBUTTON_SCORE, window->m_score_panel, nullptr,
         "change move score"},
        {window->m_comment_text, ID_TEXTCTRL_COMMENT, window->m_score_panel, nullptr, ""},
        {window->m_commit_button, ID_BUTTON_COMMENT_COMMIT, window->m_score_panel, "Commit",
         "Commit"},
        {window->m_album_button, ID_BUTTON_CREATE_FOLDER_ALBUM, window->m_score_panel, nullptr,
         "CreateFolderAlbum tooltip"},
        {window->m_tree_check, ID_CHECKBOX_TREE, window->m_score_panel, "tree", "include subtree"},
        {window->m_stop_button, ID_BUTTON_STOP, window->m_score_panel, nullptr, "Stop"},
        {window->m_info_text, ID_TEXTCTRL_INFO, window->m_score_panel, nullptr, ""},
        {window->m_status_bar, ID_STATUSBAR, window, nullptr, ""},
    };
    // The label is compared only where one is given; the tooltip is always compared, and empty
    // means the control has none.
    for (const auto& c : controls) {
        ASSERT_NE(c.control, nullptr) << c.id;
        EXPECT_EQ(c.control->GetId(), c.id);
        EXPECT_EQ(c.control->GetParent(), c.parent) << c.id;
        if (c.label) {
            EXPECT_EQ(c.control->GetLabel(), c.label) << c.id;
        }
        EXPECT_EQ(c.control->GetToolTipText(), c.tooltip) << c.id;
    }

    // Sizes, styles and first states.
    EXPECT_EQ(window->m_search_combo->GetSize().GetWidth(), 130);
    // Neither bit set means the search box is an editable drop-down.
    EXPECT_EQ(window->m_search_combo->GetWindowStyleFlag() & (wxCB_READONLY | wxCB_SIMPLE), 0);
    EXPECT_EQ(window->m_clear_button->GetSize().GetWidth(), 34);
    EXPECT_EQ(window->m_dirty_marker->GetSize(), wxSize(16, 16));
    EXPECT_EQ(window->FindWindow(ID_STATICBITMAP_LOGO)->GetSize(), wxSize(240, 34));
    // At least 52 pixels, and never too narrow for the five marks or placeholders.
    EXPECT_GE(window->m_score_label->GetSize().GetWidth(), 52);
    for (const char* score : {"0", "5"}) {
        // Two scores give two mark strings; the label must fit each one after layout.
        const wxString marks = DataRecordParser::ParseScore(score, true);
        window->m_score_label->SetLabel(marks);
        window->m_score_panel->Layout(); // as the panel's next size change does
        PumpUntilSettled();
        EXPECT_GE(window->m_score_label->GetSize().GetWidth(),
                  window->m_score_label->GetTextExtent(marks).GetWidth())
            << "the score label clips \"" << marks << "\"";
    }
    // Cleared afterwards so the label's other checks see it empty.
    window->m_score_label->SetLabel(wxEmptyString);
    EXPECT_EQ(window->m_score_label->GetForegroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(window->m_score_spin->GetMin(), 0);
    EXPECT_EQ(window->m_score_spin->GetMax(), 100);
    EXPECT_TRUE(window->m_score_spin->HasFlag(wxSP_VERTICAL));
    EXPECT_TRUE(window->m_info_text->IsMultiLine());
    EXPECT_FALSE(window->m_comment_text->IsMultiLine());
    // The folder control lists folders only.
    EXPECT_EQ(window->m_dir_ctrl->GetWindowStyleFlag() & wxDIRCTRL_DIR_ONLY, wxDIRCTRL_DIR_ONLY);
    // Pages have no close buttons but can be dragged, and a zero-height tab strip shows no tabs.
    EXPECT_EQ(window->m_notebook->GetWindowStyleFlag() & wxAUI_NB_CLOSE_BUTTON, 0);
    EXPECT_NE(window->m_notebook->GetWindowStyleFlag() & wxAUI_NB_TAB_MOVE, 0);
    EXPECT_EQ(window->m_notebook->GetTabCtrlHeight(), 0);
    EXPECT_EQ(window->m_notebook->GetPageCount(), 0u);
    EXPECT_EQ(window->m_status_bar->GetFieldsCount(), 1);
    EXPECT_EQ(window->GetStatusBar(), window->m_status_bar);
    EXPECT_EQ(window->m_splitter1->GetMinimumPaneSize(), 90);
    EXPECT_EQ(window->m_splitter2->GetMinimumPaneSize(), 44);
    EXPECT_EQ(window->m_splitter1->GetSplitMode(), wxSPLIT_VERTICAL);
    EXPECT_EQ(window->m_splitter2->GetSplitMode(), wxSPLIT_HORIZONTAL);
    // The notebook is the top pane and the score panel the bottom one.
    EXPECT_EQ(window->m_splitter2->GetWindow1(), window->m_notebook);
    EXPECT_EQ(window->m_splitter2->GetWindow2(), window->m_score_panel);
    // At least 800 x 250, and large enough for every control.
    EXPECT_GE(window->GetMinSize().GetWidth(), 800);
    EXPECT_GE(window->GetMinSize().GetHeight(), 250);
    // Of the three folder buttons, only My Video is shown.
    EXPECT_FALSE(window->m_desktop_button->IsShown());
    EXPECT_FALSE(window->m_home_button->IsShown());
    EXPECT_TRUE(window->m_myvideo_button->IsShown());
    EXPECT_FALSE(window->m_tree_check->GetValue());
    EXPECT_TRUE(window->m_search_combo->GetValue().empty());
    EXPECT_TRUE(window->m_info_text->GetValue().empty());
    const wxArrayString subfolders = window->m_subfolder_choice->GetStrings();
    // Three scope entries, with the single-folder scope selected first.
    ASSERT_EQ(subfolders.GetCount(), 3u);
    EXPECT_EQ(subfolders[0], "single folder");
    EXPECT_EQ(subfolders[1], "sub folders");
    EXPECT_EQ(subfolders[2], "all folders");
    EXPECT_EQ(window->m_subfolder_choice->GetSelection(), 0);
}

TEST_F(LayoutTest, BitmapButtonsShowOffNormallyAndOnPressedAndDisabled)
{
    frmMain* window = StartWindow();
    const struct {
        wxBitmapButton* button;
        const char* image;
    } buttons[] = {{window->m_search_button, "search"},
                   {window->m_update_button, "updatealbum"},
                   {window->m_album_button, "makealbum"},
                   {window->m_stop_button, "stop"}};
    for (const auto& b : buttons) {
        // Both images are loaded by file name from the working folder; the assertion stops the
        // loop if either fails to load.
        const wxBitmap off(wxString(b.image) + "_off.png", wxBITMAP_TYPE_PNG);
        const wxBitmap on(wxString(b.image) + "_on.png", wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(off.IsOk() && on.IsOk()) << b.image;
        EXPECT_TRUE(SameImage(b.button->GetBitmapLabel(), off)) << b.image;
        EXPECT_TRUE(SameImage(b.button->GetBitmapPressed(), on)) << b.image;
        // The disabled state shows the on image too, while focus and hover below must not.
        EXPECT_TRUE(SameImage(b.button->GetBitmapDisabled(), on)) << b.image;
        EXPECT_FALSE(SameImage(b.button->GetBitmapFocus(), on)) << b.image;
        EXPECT_FALSE(SameImage(b.button->GetBitmapCurrent(), on)) << b.image;
    }
    EXPECT_TRUE(
        SameImage(window->m_dirty_marker->GetBitmap(), wxBitmap("dirty.png", wxBITMAP_TYPE_PNG)));

    // Names are compared exactly: any other name, or another letter case, is no image.
    EXPECT_TRUE(window->GetBitmapResource("logo.png").IsOk());
    // Names are case-sensitive, so only the exact name yields an image.
    EXPECT_FALSE(window->GetBitmapResource("Logo.png").IsOk());
    EXPECT_FALSE(window->GetBitmapResource("about_logo.png").IsOk());
    EXPECT_FALSE(window->GetIconResource("Clipfolio.ico").IsOk());
}

TEST_F(LayoutTest, LowerPanelKeepsItsHeightWhenTheFrameIsResized)
{
    frmMain* window = StartWindow();
    // The expected positions follow frame height minus m_sash_from_bottom: 600 − 278 = 322, 700 −
    // 278 = 422, and after the move below 800 − 300 = 500.
    EXPECT_EQ(window->m_sash_from_bottom, 278);
    EXPECT_EQ(window->m_splitter2->GetSashPosition(), 600 - 278);

    // The frame takes the height on the screen, and the lower splitter follows it.
    const auto resizeTo = [window](int height) {
        // PlaceWindow reports whether the frame actually reached the requested rectangle.
        EXPECT_TRUE(PlaceWindow(window, wxRect(window->GetPosition(), wxSize(1000, height))))
            << "the window stays " << window->GetSize().GetHeight() << " high, not " << height;
        // The resize arrives asynchronously, so this waits until the lower splitter has grown to
        // within 200 pixels of the new height before the sash is read.
        EXPECT_TRUE(PumpUntil([&] {
            return window->m_splitter2->GetSize().GetHeight() > height - 200;
        })) << "the lower splitter stays "
            << window->m_splitter2->GetSize().GetHeight() << " high in a window " << height
            << " high";
        EXPECT_TRUE(PumpUntilSettled());
    };
    resizeTo(700);
    EXPECT_EQ(window->m_splitter2->GetSashPosition(), 422);
    resizeTo(600);
    EXPECT_EQ(window->m_splitter2->GetSashPosition(), 322);

    // The user moves the sash: the lower panel keeps the new height from then on.
    window->m_splitter2->SetSashPosition(300);
    wxSplitterEvent moved(wxEVT_SPLITTER_SASH_POS_CHANGED, window->m_splitter2);
    moved.SetSashPosition(300);
    window->m_splitter2->ProcessWindowEvent(moved);
    EXPECT_EQ(window->m_sash_from_bottom, 300);
    resizeTo(800);
    // The stored 300 now rules: an 800-high frame puts the sash at 500.
    EXPECT_EQ(window->m_splitter2->GetSashPosition(), 500);
}

TEST_F(LayoutTest, ContextMenusOfTheAlbumPageAndTheFolderControl)
{
    // The cast holds because the factory built a PopupRecordingFrame.
    auto* window = static_cast<PopupRecordingFrame*>(StartWindow(MakeRecordingFrame));
    wxArrayString rows;
    rows.Add("<b>one</b>");
    // The returned tab id is the page window's id, used to find the page.
    const int tab = window->m_tab_manager->CreateNewBrowserTab(Videos() + "/", rows);
    wxWindow* page = window->FindWindow(tab);
    ASSERT_NE(page, nullptr);

    // From the keyboard: the middle of the frame's outer size.
    wxContextMenuEvent fromKeys(wxEVT_CONTEXT_MENU, tab, wxPoint(-1, -1));
    fromKeys.SetEventObject(page);
    page->ProcessWindowEvent(fromKeys);
    ASSERT_EQ(window->popups.size(), 1u);
    EXPECT_EQ(window->popups[0].point, wxPoint(500, 300));
    // An album page offers the Movie menu's items.
    EXPECT_EQ(window->popups[0].ids, ItemIds(window->m_menu_movie));

    // From the mouse on the folder tree, whose events carry the tree's own id on GTK.
    // A disabled menu-bar item is disabled in the popup as well; a chosen item is the
    // menu bar's command.
    window->m_menu_watch_dir->Enable(ID_MENUITEM_CREATE_THUMBNAIL, false);
    // The event carries screen coordinates; the popup is expected back at the client point (40,
    // 150).
    const wxPoint screen = window->ClientToScreen(wxPoint(40, 150));
    wxContextMenuEvent fromMouse(wxEVT_CONTEXT_MENU, wxID_TREECTRL, screen);
    fromMouse.SetEventObject(window->m_dir_tree);
    // Counts menu commands that reach the window, to prove the chosen item arrives exactly once.
    EventCounter commands(window, wxEVT_MENU);
    window->choose = ID_MENUITEM_EDIT_WATCH_FOLDER;
    window->m_dir_tree->ProcessWindowEvent(fromMouse);
    ASSERT_EQ(window->popups.size(), 2u);
    EXPECT_EQ(window->popups[1].point, wxPoint(40, 150));
    EXPECT_EQ(window->popups[1].ids, ItemIds(window->m_menu_watch_dir));
    // Item 0 is Create Thumbnail, disabled in the menu bar just above.
    EXPECT_FALSE(window->popups[1].enabled[0]);
    EXPECT_EQ(commands.Count(), 1);
    EXPECT_EQ(commands.LastId(), ID_MENUITEM_EDIT_WATCH_FOLDER);
    // Re-enabled so the menu bar's state is back to how it was before this test.
    window->m_menu_watch_dir->Enable(ID_MENUITEM_CREATE_THUMBNAIL, true);
}

TEST_F(LayoutTest, RightClickInTheFolderTreeOpensTheFolderMenu)
{
    auto* window = static_cast<PopupRecordingFrame*>(StartWindow(MakeRecordingFrame));
    wxTreeCtrl* tree = window->m_dir_tree;
    const wxTreeItemId root = tree->GetRootItem();
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = tree->GetFirstChild(root, cookie);
    ASSERT_TRUE(first.IsOk());
    wxRect item;
    // Passing true asks for the rectangle of the item's text only.
    ASSERT_TRUE(tree->GetBoundingRect(first, item, true));

    wxUIActionSimulator sim;
    // Five pixels into the label, at half its height.
    const wxPoint at = tree->ClientToScreen(item.GetPosition() + wxPoint(5, item.height / 2));
    // MovePointerTo returns whether the pointer arrived; the message gives the actual position if
    // it did not.
    ASSERT_TRUE(MovePointerTo(sim, at))
        << "the pointer is at " << ::testing::PrintToString(wxGetMousePosition()) << ", not "
        << ::testing::PrintToString(at);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    // The right click is handled asynchronously, so the test waits for the recorded popup.
    ASSERT_TRUE(PumpUntil([window] { return !window->popups.empty(); }))
        << "no popup menu after a right click at " << ::testing::PrintToString(at);
    EXPECT_EQ(window->popups[0].ids, ItemIds(window->m_menu_watch_dir));
}

TEST_F(LayoutTest, KeysOfTheSearchBoxAndPagesGoToTheKeyHandler)
{
    frmMain* window = StartWindow();
    // The connections made at run time, each to the window's own handler.
    EXPECT_TRUE(window->m_search_combo->Disconnect(ID_COMBOBOX_SEARCH, wxEVT_KEY_DOWN,
                                                   wxKeyEventHandler(frmMain::OnKeyDown), nullptr,
                                                   window));
    window->m_search_combo->Connect(ID_COMBOBOX_SEARCH, wxEVT_KEY_DOWN,
                                    wxKeyEventHandler(frmMain::OnKeyDown), nullptr, window);
    // Likewise, true proves the tree's expand handler was connected under the tree's own id.
    EXPECT_TRUE(
        window->m_dir_tree->Disconnect(window->m_dir_tree->GetId(), wxEVT_TREE_ITEM_EXPANDED,
                                       wxTreeEventHandler(frmMain::OnDirExpand), nullptr, window));

    // A real key press in the search box arrives as a key-down of the box, Enter too.
    EventCounter keys(window->m_search_combo, wxEVT_KEY_DOWN);
    ASSERT_TRUE(GiveFocus(window->m_search_combo)) << "the search box never got the keyboard";
    wxUIActionSimulator sim;
    sim.Char('a');
    sim.Char(WXK_RETURN);
    // Waits for both keys, then settles and checks for exactly two, so a repeated delivery would
    // show up.
    EXPECT_TRUE(PumpUntil([&] { return keys.Count() >= 2; }))
        << "the search box had " << keys.Count() << " of the 2 keys";
    EXPECT_TRUE(PumpUntilSettled());
    EXPECT_EQ(keys.Count(), 2);
    EXPECT_EQ(keys.LastId(), ID_COMBOBOX_SEARCH);
    // Enter reaches the handler but adds nothing to the text.
    EXPECT_EQ(window->m_search_combo->GetValue(), "a");
}

TEST_F(LayoutTest, CommonSettingShowsTheSettingsWindowAndSupportOpensThePage)
{
    frmMain* window = StartWindow();
    ChooseMenuItem(window, ID_MENUITEM_COMMON_SETTING);
    EXPECT_TRUE(window->m_frm_config->IsShown());
    window->m_frm_config->Hide();

    std::vector<wxString> opened;
    // Of the three hook slots only the second is set; it records each address it is asked to open
    // and reports success.
    ScopedUpdateHooks hooks({nullptr,
                             [&](const wxString& address) {
                                 opened.push_back(address);
                                 return true;
                             },
                             nullptr});
    // No support site set: nothing opens.
    ChooseMenuItem(window, ID_MENUITEM_SUPPORT);
    // With no support site configured, nothing is opened.
    EXPECT_THAT(opened, IsEmpty());

    Config->Write(SupportSiteKey, "https://www.example.org/");
    Config->Write(ProductCodeKey, "RK10");
    // The keys are written first and the window restarted, so the new window reads them.
    window = RestartWindow();
    ChooseMenuItem(window, ID_MENUITEM_SUPPORT);
    ASSERT_THAT(opened, SizeIs(1));
    // The address is built from the configured site, a fixed page path and the product code as the
    // query value.
    EXPECT_EQ(opened[0], "https://www.example.org/support/product.htm?k=RK10");
    EXPECT_THAT(shown, IsEmpty());
}
