// The watch-folder window on a real display: its controls, Add, Add_Tree, Delete, the
// drop target, the folder chooser and the thumbnail question when it closes.
#include "CatalogueFixture.h"
#include "Choosers.h"
#include "ConfigStore.h"
#include "ControlDrivers.h"
#include "DataRecordParser.h"
#include "DbAccessor.h"
#include "DnDFile.h"
#include "EventPump.h"
#include "FilePath.h"
#include "MessageBox.h"
#include "ProgramValues.h"
#include "Screenshot.h"
#include "StringList.h"
#include "TempFolder.h"
#include "TextPrinter.h"
#include "ThumbLayout.h"
#include "frmconfig.h"
#include "frmwatchfolders.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <dlfcn.h>
#include <unistd.h>

#include <deque>
#include <memory>
#include <vector>

// The main window relies on these: it finds the window and handles the command by them.
static_assert(frmWatchFolders::ID_FRMWATCHFOLDERS == 10123);
static_assert(frmWatchFolders::ID_FRMWATCHFOLDERS_UPDATE_CHECK == 13000);

namespace {

struct ShownMessage {
    wxString message;
    wxString caption;
    long style;
};

class frmWatchFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedDocumentAlbum = MyDocumentAlbum;
        savedStyle = DataRecordParser::m_style_movie;
        MyDocumentAlbum = tmp.File("Documents/Reelkeep");
        DataRecordParser::m_style_movie = ThumbStyle::FromSettingTexts("80", "60", "3", "300");
        store = std::make_unique<platform::ConfigStore>("Orvanta", "Reelkeep");
        store->DeleteAll();

        // The settings window, found by its id for the thumbnail folder.
        settings = new frmConfig(nullptr, frmConfig::ID_FRMCONFIG);
        settings->ReadConfig(store.get());
        thumbRoot = settings->GetThumbDir();

        const wxString dbPath = CopyTemplateDatabase(tmp.File("Reelkeep.db"));
        ASSERT_FALSE(dbPath.empty());
        db = std::make_unique<DbAccessor>(dbPath);

        owner = new wxFrame(nullptr, wxID_ANY, "owner");
        owner->Bind(
            wxEVT_MENU, [this](wxCommandEvent& event) { commands.push_back(event.GetString()); },
            frmWatchFolders::ID_FRMWATCHFOLDERS_UPDATE_CHECK);

        messages = std::make_unique<ScopedMessageBoxHook>(
            [this](const wxString& message, const wxString& caption, long style, wxWindow*) {
                shown.push_back({message, caption, style});
                if (answers.empty())
                    return (style & wxYES_NO) ? wxNO : wxOK;
                const int answer = answers.front();
                answers.pop_front();
                return answer;
            });
    }

    void TearDown() override
    {
        const wxWeakRef<wxWindow> windows[] = {window, owner, settings};
        if (window)
            window->Destroy();
        owner->Destroy();
        settings->Destroy();
        EXPECT_TRUE(PumpUntil([&] {
            for (const wxWeakRef<wxWindow>& w : windows)
                if (w)
                    return false;
            return true;
        })) << "the windows of the test were not destroyed";
        SetDirectoryChooserHook(nullptr);
        messages.reset();
        store->DeleteAll();
        MyDocumentAlbum = savedDocumentAlbum;
        DataRecordParser::m_style_movie = savedStyle;
    }

    // The window as the main window makes it.
    frmWatchFolders* Open(const wxString& initialFolder = wxEmptyString)
    {
        window = new frmWatchFolders(owner, db.get(), initialFolder, &list, store.get(),
                                     frmWatchFolders::ID_FRMWATCHFOLDERS, _("frmWatchFolders"),
                                     wxDefaultPosition, wxSize(500, 300),
                                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        return window;
    }

    // A folder of the fixture with a trailing separator, made when missing.
    wxString Folder(const wxString& name) { return tmp.MakeDir(name) + "/"; }

    void Register(const wxString& folder)
    {
        WatchRec rec;
        rec.m_dir = folder;
        rec.m_auto = rec.m_watch = rec.m_sub = "1";
        ASSERT_EQ(db->InsertIntoWatchRec(rec), 0) << folder;
    }

    // A catalogued file with its strip of thumbnails.
    wxString AddMovie(const wxString& folder, const wxString& name, const wxString& fingerprint)
    {
        const wxString path = folder + name;
        EXPECT_EQ(db->InsertIntoMovieRec(MakeMovieRec(path, fingerprint)), 0) << path;
        for (int i = 1; i <= DataRecordParser::m_style_movie.number; ++i) {
            const wxString image =
                ThumbLayout::ImagePath(thumbRoot, DataRecordParser::m_style_movie, fingerprint, i);
            wxFileName::Mkdir(wxFileName(image).GetPath(), 0755, wxPATH_MKDIR_FULL);
            wxFFile(image, "wb").Write("jpeg");
        }
        return path;
    }

    // The first thumbnail of the strip.
    wxString StripPath(const wxString& fingerprint)
    {
        return ThumbLayout::ImagePath(thumbRoot, DataRecordParser::m_style_movie, fingerprint, 1);
    }
    bool HasStrip(const wxString& fingerprint) { return wxFileExists(StripPath(fingerprint)); }

    // The WATCH rows as "DIR AUTO WATCH SUB", in DIR order.
    wxArrayString WatchRows()
    {
        WatchRecList rows;
        db->SelectFromWatch(rows);
        wxArrayString texts;
        for (const WatchRec* rec : rows)
            texts.Add(rec->m_dir + " " + rec->m_auto + rec->m_watch + rec->m_sub);
        return texts;
    }

    wxArrayString MoviePaths() { return CataloguedPaths(*db); }

    wxGrid* Grid()
    {
        return wxDynamicCast(window->FindWindow(frmWatchFolders::ID_GRID_WATCH_FOLDERS), wxGrid);
    }
    wxTextCtrl* PathBox()
    {
        return wxDynamicCast(window->FindWindow(frmWatchFolders::ID_TEXTCTRL_WATCH_FOLDER_PATH),
                             wxTextCtrl);
    }
    wxStatusBar* StatusBar()
    {
        return wxDynamicCast(window->FindWindow(frmWatchFolders::ID_STATUSBAR), wxStatusBar);
    }

    wxArrayString GridTexts()
    {
        wxArrayString texts;
        for (int row = 0; row < Grid()->GetNumberRows(); ++row)
            texts.Add(Grid()->GetCellValue(row, 0));
        return texts;
    }

    // The grid shows the list, row by row.
    void ExpectGridShowsList()
    {
        wxArrayString listed;
        for (const WatchRec* rec : list)
            listed.Add(rec->m_dir);
        EXPECT_EQ(GridTexts(), listed);
    }

    // Lets queued commands reach the owner.
    void Settle() { EXPECT_TRUE(PumpUntilSettled()) << "events kept coming"; }

    // Shows w and waits until it is on the screen and what its showing queued is done.
    void ShowOnScreen(wxWindow* w)
    {
        w->Show();
        EXPECT_TRUE(PumpUntil([w] { return w->IsShownOnScreen(); }))
            << "\"" << w->GetLabel() << "\" never reached the screen";
        Settle();
    }

    // The window closes and is destroyed, once the events of its closing are handled.
    void ExpectDestroyed(const wxWeakRef<frmWatchFolders>& alive)
    {
        EXPECT_TRUE(PumpUntil([&] { return !alive; }))
            << "the window still exists, shown: " << (alive && alive->IsShown());
    }

    // The message boxes shown, for a failure message.
    wxString ShownText() const
    {
        wxString text = wxString::Format("%zu message boxes:", shown.size());
        for (const ShownMessage& m : shown)
            text += " [" + m.caption + ": " + m.message + "]";
        return text;
    }

    TempFolder tmp{"watch"};
    wxString savedDocumentAlbum;
    ThumbStyle savedStyle;
    std::unique_ptr<platform::ConfigStore> store;
    frmConfig* settings = nullptr;
    wxString thumbRoot;
    std::unique_ptr<DbAccessor> db;
    WatchRecList list;
    wxFrame* owner = nullptr;
    std::vector<wxString> commands;
    std::unique_ptr<ScopedMessageBoxHook> messages;
    std::vector<ShownMessage> shown;
    std::deque<int> answers;
    frmWatchFolders* window = nullptr;
};

// Whether the window under the pointer has accepted the drag: the action that GDK keeps
// for the drag once the drop target has answered, none before. GTK drops on a release
// only then; a release before that answer ends the drag without a drop. (Read through
// the symbol, as the tests are built without GDK's headers.)
bool DragAccepted(const wxDropSource& source)
{
    using SelectedAction = int (*)(GdkDragContext*);
    static const auto selectedAction = reinterpret_cast<SelectedAction>(
        ::dlsym(RTLD_DEFAULT, "gdk_drag_context_get_selected_action"));
    return selectedAction && source.m_dragContext && selectedAction(source.m_dragContext) != 0;
}

const wxString kA = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
const wxString kB = "b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0";
const wxString kC = "c1c1c1c1c1c1c1c1c1c1c1c1c1c1c1c1";
const wxString kShared = "5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a";

} // namespace

TEST_F(frmWatchFoldersTest, OpensWithItsControlsAndSelectsTheInitialFolder)
{
    const wxString movies = Folder("Movies");
    const wxString shows = Folder("Shows");
    Register(shows);
    Register(movies);
    Open(tmp.File("Shows"));

    EXPECT_EQ(window->GetId(), frmWatchFolders::ID_FRMWATCHFOLDERS);
    EXPECT_EQ(window->GetTitle(), "frmWatchFolders");
    EXPECT_FALSE(window->IsShown());
    EXPECT_NE(window->GetWindowStyleFlag() & wxRESIZE_BORDER, 0);
    EXPECT_NE(window->GetWindowStyleFlag() & wxCLOSE_BOX, 0);

    struct Labelled {
        int id;
        const char* label;
        const char* tooltip;
    };
    const Labelled buttons[] = {
        {frmWatchFolders::ID_BUTTON_WATCH_FOLDER_PATH, "...", ""},
        {frmWatchFolders::ID_BUTTON_ADD, "Add", "add a folder to album"},
        {frmWatchFolders::ID_BUTTON_ADD_TREE, "Add_Tree", "add a sub folders to album"},
        {frmWatchFolders::ID_BUTTON_DELETE, "Delete", "Delete folders from album"},
        {frmWatchFolders::ID_BUTTON_CLOSE, "OK", ""},
    };
    for (const Labelled& b : buttons) {
        wxButton* button = wxDynamicCast(window->FindWindow(b.id), wxButton);
        ASSERT_NE(button, nullptr) << b.id;
        EXPECT_EQ(button->GetLabel(), b.label) << b.id;
        EXPECT_EQ(button->GetToolTipText(), b.tooltip) << b.id;
    }
    ASSERT_NE(StatusBar(), nullptr);
    EXPECT_EQ(StatusBar()->GetFieldsCount(), 1);
    EXPECT_NE(window->GetDropTarget(), nullptr);

    // The grid lists the watch folders in DIR order, read-only, with the initial folder
    // (given without its separator) selected; the path box holds that folder.
    ASSERT_NE(Grid(), nullptr);
    EXPECT_EQ(GridTexts(), Strings({movies, shows}));
    ExpectGridShowsList();
    EXPECT_EQ(Grid()->GetNumberCols(), 1);
    EXPECT_EQ(Grid()->GetColLabelValue(0), "folder name");
    EXPECT_EQ(Grid()->GetRowLabelSize(), 0);
    EXPECT_EQ(Grid()->GetColSize(0), 500);
    EXPECT_EQ(Grid()->GetSelectionMode(), wxGrid::wxGridSelectRows);
    EXPECT_TRUE(Grid()->IsReadOnly(0, 0));
    EXPECT_TRUE(Grid()->IsReadOnly(1, 0));
    ASSERT_EQ(Grid()->GetSelectedRows().size(), 1u);
    EXPECT_EQ(Grid()->GetSelectedRows()[0], 1);
    EXPECT_EQ(PathBox()->GetValue(), tmp.File("Shows"));
    EXPECT_EQ(window->GetWatchFolders(), Strings({movies, shows}));

    window->Show();
    EXPECT_TRUE(SaveScreenshot(window, "watch-folders"))
        << "watch-folders: the window never reached the screen, or the picture was not written";
}

TEST_F(frmWatchFoldersTest, AnInitialFolderThatIsNoWatchFolderSelectsNoRow)
{
    Register(Folder("Movies"));
    store->Write("watchfolder/AddPath", "/stored/path");
    Open(tmp.File("Elsewhere"));
    EXPECT_TRUE(Grid()->GetSelectedRows().empty());
    // The initial folder always replaces the stored path.
    EXPECT_EQ(PathBox()->GetValue(), tmp.File("Elsewhere"));
}

TEST_F(frmWatchFoldersTest, AddRegistersATypedFolderOrSaysWhyNot)
{
    const wxString movies = Folder("Movies");
    const wxString inner = Folder("Movies/Inner");
    Register(movies);

    struct Case {
        wxString typed;
        wxString message; // empty: none
        wxString added; // the new WATCH row, empty: none
    };
    const Case cases[] = {
        {"", "", ""},
        {"   ", "", ""},
        {tmp.File("Movies"), "Folder is already exist in DB(" + movies + ")", ""},
        {tmp.File("Missing"), "Don't exist directory (" + tmp.File("Missing") + "/)", ""},
        {tmp.File("Movies/Inner"), "", inner + " 000"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        shown.clear();
        commands.clear();
        const wxArrayString before = WatchRows();
        PathBox()->SetValue(c.typed);
        ClickButton(window, frmWatchFolders::ID_BUTTON_ADD);
        Settle();

        wxArrayString expected = before;
        if (!c.added.empty())
            expected.Add(c.added);
        EXPECT_EQ(WatchRows(), expected);
        ASSERT_EQ(shown.size(), c.message.empty() ? 0u : 1u) << ShownText();
        if (!c.message.empty()) {
            EXPECT_EQ(shown[0].message, c.message);
            EXPECT_EQ(shown[0].caption, "Clipfolio");
            EXPECT_NE(shown[0].style & wxICON_ERROR, 0);
        }
        // Whatever happened, the grid is reloaded and the owner told once.
        ExpectGridShowsList();
        EXPECT_EQ(commands, std::vector<wxString>{wxString()});
    }
}

TEST_F(frmWatchFoldersTest, AddTreeRegistersEveryFolderOnceAndEndsOnALinkToItsParent)
{
    const wxString root = Folder("Library");
    const wxString a = Folder("Library/A");
    const wxString deep = Folder("Library/A/Deep");
    const wxString b = Folder("Library/B");
    Folder("Library/.hidden");
    ASSERT_EQ(::symlink(root.utf8_str().data(), (a + "Back").utf8_str().data()), 0);
    Register(b);

    Open();
    ShowOnScreen(window);
    // What a person sees while the tree is walked, and an attempt to close the window.
    wxArrayString statusTexts;
    bool closeRefused = false;
    bool buttonsDisabled = true;
    window->Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
        if (!window->IsWalkingTree())
            return;
        const wxString text = StatusBar()->GetStatusText(0);
        if (statusTexts.empty() || statusTexts.Last() != text)
            statusTexts.Add(text);
        buttonsDisabled = buttonsDisabled &&
            !window->FindWindow(frmWatchFolders::ID_BUTTON_ADD)->IsEnabled() &&
            !Grid()->IsEnabled();
        if (!closeRefused)
            closeRefused = !window->Close(false);
        event.Skip();
    });
    PathBox()->SetValue(tmp.File("Library"));
    ClickButton(window, frmWatchFolders::ID_BUTTON_ADD_TREE);
    Settle();

    // Each folder a watch folder of its own, the registered one skipped silently, the
    // link not followed.
    EXPECT_EQ(WatchRows(), Strings({root + " 000", a + " 000", deep + " 000", b + " 111"}));
    EXPECT_TRUE(shown.empty()) << ShownText();
    ExpectGridShowsList();
    EXPECT_EQ(commands, std::vector<wxString>{wxString()});
    EXPECT_TRUE(closeRefused);
    EXPECT_TRUE(buttonsDisabled);
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(window->FindWindow(frmWatchFolders::ID_BUTTON_ADD)->IsEnabled());
    EXPECT_TRUE(Grid()->IsEnabled());
    // Each yield shows the folder walked before it: the status bar names every folder
    // in turn, and is empty at the end.
    wxArrayString tree;
    FilePath::GetFolderTree(root, &tree);
    ASSERT_EQ(tree.size(), 4u);
    tree.Insert(wxEmptyString, 0);
    tree.RemoveAt(tree.size() - 1);
    EXPECT_EQ(statusTexts, tree);
    EXPECT_EQ(StatusBar()->GetStatusText(0), "");

    // After the walk the window closes and offers the tree's root.
    wxWeakRef<frmWatchFolders> alive(window);
    answers.push_back(wxYES);
    EXPECT_TRUE(window->Close(false));
    ExpectDestroyed(alive);
    window = nullptr;
    ASSERT_EQ(shown.size(), 1u) << ShownText();
    EXPECT_EQ(shown[0].message, "Create Thumbnail? " + root + " folder.");
    EXPECT_EQ(commands, (std::vector<wxString>{wxString(), root}));
}

TEST_F(frmWatchFoldersTest, DeleteRemovesTheSelectedFoldersWithTheirMoviesAndThumbnails)
{
    const wxString movies = Folder("Movies");
    const wxString sibling = Folder("movies"); // differs only in case
    const wxString other = Folder("Other");
    const wxString shows = Folder("Shows");
    for (const wxString& folder : {movies, sibling, other, shows})
        Register(folder);
    AddMovie(movies, "one.avi", kA);
    AddMovie(movies, "two.avi", kShared);
    AddMovie(shows, "three.avi", kB);
    const wxString kept = AddMovie(sibling, "four.avi", kC);
    const wxString sharedElsewhere = AddMovie(other, "five.avi", kShared);
    Open();
    ASSERT_EQ(GridTexts(), Strings({movies, other, shows, sibling}));

    // No: nothing goes, the grid is reloaded all the same.
    Grid()->SelectRow(0);
    Grid()->SelectRow(2, true);
    answers.push_back(wxNO);
    ClickButton(window, frmWatchFolders::ID_BUTTON_DELETE);
    Settle();
    ASSERT_EQ(shown.size(), 1u) << ShownText();
    EXPECT_EQ(shown[0].message, "The watch folders will be deleted OK?");
    EXPECT_EQ(shown[0].caption, "Message");
    EXPECT_EQ(shown[0].style & (wxYES_NO | wxICON_EXCLAMATION), wxYES_NO | wxICON_EXCLAMATION);
    EXPECT_EQ(WatchRows().size(), 4u);
    EXPECT_EQ(commands, std::vector<wxString>());

    // Yes with two rows selected.
    Grid()->SelectRow(0);
    Grid()->SelectRow(2, true);
    answers.push_back(wxYES);
    ClickButton(window, frmWatchFolders::ID_BUTTON_DELETE);
    Settle();
    EXPECT_EQ(WatchRows(), Strings({other + " 111", sibling + " 111"}));
    EXPECT_EQ(MoviePaths(), Strings({sharedElsewhere, kept}));
    EXPECT_FALSE(HasStrip(kA)) << StripPath(kA);
    EXPECT_FALSE(HasStrip(kB)) << StripPath(kB);
    EXPECT_TRUE(HasStrip(kShared)) << StripPath(kShared); // another folder's row still shows it
    EXPECT_TRUE(HasStrip(kC)) << StripPath(kC);
    ExpectGridShowsList();
    EXPECT_EQ(commands, std::vector<wxString>{wxString()});
    EXPECT_TRUE(window->FindWindow(frmWatchFolders::ID_BUTTON_DELETE)->IsEnabled());

    // Yes with nothing selected deletes nothing and still tells the owner.
    commands.clear();
    Grid()->ClearSelection();
    answers.push_back(wxYES);
    ClickButton(window, frmWatchFolders::ID_BUTTON_DELETE);
    Settle();
    EXPECT_EQ(WatchRows().size(), 2u);
    EXPECT_EQ(commands, std::vector<wxString>{wxString()});
}

TEST_F(frmWatchFoldersTest, DeleteAfterTheListWasReloadedDeletesTheFolderTheRowShows)
{
    // Regression: the deletion took the list item at the row's position, so a list that
    // the main window reloaded meanwhile made it delete another folder.
    const wxString a = Folder("A");
    const wxString b = Folder("B");
    const wxString c = Folder("C");
    Register(a);
    Register(c);
    Open();
    ASSERT_EQ(GridTexts(), Strings({a, c}));
    Register(b);
    db->SelectFromWatch(list); // as another window of the main window does
    ASSERT_EQ(window->GetWatchFolders(), Strings({a, b, c}));

    Grid()->SelectRow(1); // shows C
    answers.push_back(wxYES);
    ClickButton(window, frmWatchFolders::ID_BUTTON_DELETE);
    EXPECT_EQ(WatchRows(), Strings({a + " 111", b + " 111"}));
    ExpectGridShowsList();
}

TEST_F(frmWatchFoldersTest, DroppedFoldersAreAddedAndTheLastIsOfferedOnClose)
{
    const wxString first = Folder("First");
    const wxString second = Folder("Second");
    const wxString file = tmp.WriteFile("clip.avi", "not a folder");
    Open();
    wxFileDropTarget* target = dynamic_cast<DnDFile*>(window->GetDropTarget());
    ASSERT_NE(target, nullptr);

    EXPECT_TRUE(target->OnDropFiles(
        10, 10, Strings({tmp.File("First"), file, tmp.File("Second"), tmp.File("Gone")})));
    Settle();
    EXPECT_EQ(WatchRows(), Strings({first + " 000", second + " 000"}));
    ExpectGridShowsList();
    EXPECT_TRUE(shown.empty()) << ShownText();
    EXPECT_EQ(commands, std::vector<wxString>());

    answers.push_back(wxYES);
    window->Close(false);
    Settle();
    window = nullptr;
    ASSERT_EQ(shown.size(), 1u) << ShownText();
    EXPECT_EQ(shown[0].message, "Create Thumbnail? " + second + " folder.");
    EXPECT_EQ(shown[0].caption, "Clipfolio");
    EXPECT_NE(shown[0].style & wxICON_QUESTION, 0);
    EXPECT_EQ(commands, std::vector<wxString>{second});
}

TEST_F(frmWatchFoldersTest, OkAsksOnceAndTheWindowKeepsItsPathBox)
{
    const wxString chosen = Folder("Chosen");
    Open();
    // "..." puts the chosen folder into the path box; a cancelled chooser leaves it.
    wxString startedAt = "<none>";
    SetDirectoryChooserHook([&](const ChooserRequest& request) {
        startedAt = request.defaultDir;
        EXPECT_EQ(request.message, "choose a watch folder");
        return chosen;
    });
    PathBox()->SetValue("/start");
    ClickButton(window, frmWatchFolders::ID_BUTTON_WATCH_FOLDER_PATH);
    EXPECT_EQ(startedAt, "/start");
    EXPECT_EQ(PathBox()->GetValue(), chosen);
    SetDirectoryChooserHook([](const ChooserRequest&) { return wxString(); });
    ClickButton(window, frmWatchFolders::ID_BUTTON_WATCH_FOLDER_PATH);
    EXPECT_EQ(PathBox()->GetValue(), chosen);

    ClickButton(window, frmWatchFolders::ID_BUTTON_ADD);
    Settle();
    commands.clear();
    wxWeakRef<frmWatchFolders> alive(window);
    answers.push_back(wxNO);
    ClickButton(window, frmWatchFolders::ID_BUTTON_CLOSE);
    ExpectDestroyed(alive);
    window = nullptr;
    ASSERT_EQ(shown.size(), 1u) << ShownText(); // the close event does not ask again
    EXPECT_EQ(commands, std::vector<wxString>());
    EXPECT_EQ(platform::ConfigStore("Orvanta", "Reelkeep").Read("watchfolder/AddPath", "<none>"),
              chosen);
}

TEST_F(frmWatchFoldersTest, HiddenWindowsRegisterATreeOrOnlyReadTheList)
{
    // Album creation: the tree, the question, a close that asks nothing more.
    const wxString root = Folder("Album");
    Folder("Album/Sub");
    Open(root);
    window->AddWatchFolderTreeEntry(root);
    answers.push_back(wxYES);
    window->UpdateCheckAndClose();
    window->Close(false);
    Settle();
    window = nullptr;
    EXPECT_EQ(shown.size(), 1u) << ShownText();
    EXPECT_EQ(commands, std::vector<wxString>{root});
    EXPECT_EQ(WatchRows().size(), 2u);

    // Reading the list: an empty initial folder, written back empty when it goes.
    store->Write("watchfolder/AddPath", "/stored/path");
    Open();
    EXPECT_EQ(window->GetWatchFolders(), Strings({root, root + "Sub/"}));
    EXPECT_EQ(PathBox()->GetValue(), "");
    delete window;
    window = nullptr;
    EXPECT_EQ(platform::ConfigStore("Orvanta", "Reelkeep").Read("watchfolder/AddPath", "<none>"),
              "");
    EXPECT_EQ(shown.size(), 1u) << ShownText();
}

TEST_F(frmWatchFoldersTest, AWindowDestroyedDuringTheTreeWalkEndsTheWalk)
{
    // The main window's shut-down destroys its watch-folder windows at once, also one
    // that is walking a tree; the walk must not go on in the freed window.
    const wxString root = Folder("Big");
    for (const char* name : {"Big/1", "Big/2", "Big/3"})
        Folder(name);
    Open();
    wxTheApp->CallAfter([this] {
        delete window;
        window = nullptr;
    });
    frmWatchFolders* walking = window;
    walking->AddWatchFolderTreeEntry(root);
    EXPECT_EQ(window, nullptr);
    EXPECT_LT(WatchRows().size(), 4u);
}

TEST_F(frmWatchFoldersTest, FoldersDraggedOntoTheWindowArriveAsAUriListDrop)
{
    // A real drag through GTK: a source window offers two folders and a file as
    // text/uri-list, the mouse carries them over the watch-folder window and lets go.
    const wxString first = Folder("Dragged one");
    const wxString second = Folder("Dragged #two");
    const wxString file = tmp.WriteFile("clip.avi", "not a folder");
    Open();
    window->SetPosition(wxPoint(600, 100));
    wxFrame* source = new wxFrame(nullptr, wxID_ANY, "source", wxPoint(20, 100), wxSize(200, 200));
    wxWindow* handle = new wxWindow(source, wxID_ANY);
    ShowOnScreen(window);
    ShowOnScreen(source);

    // The mouse is carried over in ten steps, one a tick; at the target it moves on by a
    // pixel a tick until the window has accepted the drag, and then lets go (also when
    // no answer came in time, so that the drag ends and the test fails).
    wxDragResult result = wxDragNone;
    bool dragEnded = false;
    bool accepted = false;
    wxDropSource* drag = nullptr;
    wxStopWatch clock;
    wxTimer mover;
    wxUIActionSimulator sim;
    int step = 0;
    const wxPoint start = handle->GetScreenRect().GetPosition() + wxPoint(50, 50);
    const wxPoint target = Grid()->GetScreenRect().GetPosition() + wxPoint(100, 100);
    mover.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ++step;
        if (step <= 10) {
            sim.MouseMove(start + (target - start) * step / 10);
        } else if ((drag && DragAccepted(*drag)) || clock.Time() > kEffectDeadlineMs) {
            accepted = drag && DragAccepted(*drag);
            sim.MouseUp();
            mover.Stop();
        } else {
            sim.MouseMove(target + wxPoint(step % 2, 0));
        }
    });
    handle->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) {
        wxFileDataObject data;
        data.AddFile(tmp.File("Dragged one"));
        data.AddFile(file);
        data.AddFile(tmp.File("Dragged #two"));
        wxDropSource dropSource(data, handle);
        drag = &dropSource;
        clock.Start();
        mover.Start(50);
        result = dropSource.DoDragDrop(wxDrag_CopyOnly);
        drag = nullptr;
        dragEnded = true;
    });
    sim.MouseMove(start);
    EXPECT_TRUE(PumpUntil([&] { return wxGetMousePosition() == start; }))
        << "the pointer is at " << wxGetMousePosition().x << "," << wxGetMousePosition().y;
    sim.MouseDown();
    EXPECT_TRUE(PumpUntil([&] { return dragEnded; }))
        << "the drag never ended; " << step << " steps, the pointer at " << wxGetMousePosition().x
        << "," << wxGetMousePosition().y;
    mover.Stop();
    source->Destroy();
    EXPECT_TRUE(accepted) << "the watch-folder window never accepted the drag";
    // The dropped names are handled by the time the drag ends, or soon after it.
    PumpUntil([&] { return WatchRows().size() == 2; });

    EXPECT_EQ(result, wxDragCopy);
    // In DIR order: "#" sorts before "o".
    EXPECT_EQ(WatchRows(), Strings({second + " 000", first + " 000"}));
    ExpectGridShowsList();
}
