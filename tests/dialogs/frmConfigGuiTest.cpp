// The settings window on a real display: its controls, Apply, OK, Cancel, the
// "Initialize" buttons, the choosers, the close box and the view-count reset.
#include "CatalogueFixture.h"
#include "Choosers.h"
#include "ConfigStore.h"
#include "ControlDrivers.h"
#include "DbAccessor.h"
#include "EventPump.h"
#include "MessageBox.h"
#include "ProgramValues.h"
#include "Screenshot.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "TextPrinter.h"
#include "WorkingFolder.h"
#include "frmconfig.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <memory>
#include <vector>

namespace {

using F = frmConfig;

// One record for each intercepted box, so a test can check its text, caption and style.
struct ShownMessage {
    wxString message;
    wxString caption;
    long style;
};

// Each test gets a wiped settings store, a default catalogue folder moved into a temporary folder,
// and message boxes answered with the answer value instead of being shown.
class frmConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // MyDocumentAlbum is a global that ReadConfig and the Initialize buttons fall back to; it
        // is restored in TearDown.
        savedDocumentAlbum = MyDocumentAlbum;
        MyDocumentAlbum = tmp.File("Documents/Reelkeep");
        store = std::make_unique<platform::ConfigStore>("Orvanta", "Reelkeep");
        store->DeleteAll();
        messages = std::make_unique<ScopedMessageBoxHook>(
            [this](const wxString& message, const wxString& caption, long style, wxWindow*) {
                shown.push_back({message, caption, style});
                // The answer is read at the time of each call, so a test can set it to wxNO or
                // wxYES right before a click.
                return answer;
            });
    }

    void TearDown() override
    {
        // window may already be null (the restart test clears it), and then the weak reference is
        // null and the pump ends at once.
        const wxWeakRef<wxWindow> alive(window);
        if (window)
            window->Destroy();
        EXPECT_TRUE(PumpUntil([&] { return !alive; })) << "the settings window was not destroyed";
        // The hook is released only after the window is gone, so a box raised while it is being
        // destroyed is still caught.
        messages.reset();
        store->DeleteAll();
        MyDocumentAlbum = savedDocumentAlbum;
    }

    // The window as the main window makes it: hidden, then filled from the store.
    frmConfig* Open()
    {
        // The window is made hidden and filled from the store, the way the main window makes it;
        // nothing is shown until ShowWindow.
        window = new frmConfig(nullptr, frmConfig::ID_FRMCONFIG, _("frmConfig"), wxDefaultPosition,
                               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        window->ReadConfig(store.get());
        return window;
    }

    // Shows the window as the menu command does and lets it reach the screen, as it
    // has before a person can press anything in it.
    void ShowWindow()
    {
        window->Show();
        EXPECT_TRUE(PumpUntil([this] { return window->IsShownOnScreen(); }))
            << "the settings window never reached the screen";
        // Waits until the events caused by showing the window are handled, so the clicks that
        // follow do not race the layout.
        EXPECT_TRUE(PumpUntilSettled()) << "events kept coming";
    }

    // These helpers look up or drive controls by id among the window's descendants.
    wxTextCtrl* Text(int id) { return FindChild<wxTextCtrl>(window, id); }
    wxCheckBox* Check(int id) { return FindChild<wxCheckBox>(window, id); }
    void Click(int id) { ClickButton(window, id); }
    void Type(int id, const wxString& text) { SetText(window, id, text); }
    void Tick(int id, bool ticked) { SetTicked(window, id, ticked); }

    wxString StoredText(const char* key)
    {
        return platform::ConfigStore("Orvanta", "Reelkeep").Read(key, wxString("<none>"));
    }

    // The message boxes shown, for a failure message.
    wxString ShownText() const
    {
        wxString text = wxString::Format("%zu message boxes:", shown.size());
        for (const ShownMessage& m : shown)
            text += " [" + m.caption + ": " + m.message + "]";
        return text;
    }

    TempFolder tmp{"config"};
    wxString savedDocumentAlbum;
    std::unique_ptr<platform::ConfigStore> store;
    std::unique_ptr<ScopedMessageBoxHook> messages;
    std::vector<ShownMessage> shown;
    // wxOK is the default answer, which suits the boxes that only report something.
    int answer = wxOK;
    frmConfig* window = nullptr;
};

} // namespace

TEST_F(frmConfigTest, EveryControlHasItsIdLabelAndState)
{
    Open();
    EXPECT_EQ(window->GetId(), F::ID_FRMCONFIG);
    EXPECT_EQ(wxWindow::FindWindowById(F::ID_FRMCONFIG), window);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->GetTitle(), "frmConfig");
    // The window has no minimise or maximise box but can be resized.
    EXPECT_EQ(window->GetWindowStyleFlag() & (wxMINIMIZE_BOX | wxMAXIMIZE_BOX), 0);
    EXPECT_NE(window->GetWindowStyleFlag() & wxRESIZE_BORDER, 0);

    wxNotebook* notebook = wxDynamicCast(window->FindWindow(F::ID_NOTEBOOK), wxNotebook);
    ASSERT_NE(notebook, nullptr);
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_EQ(notebook->GetPageText(0), "Movie");
    EXPECT_EQ(notebook->GetPageText(1), "Settings");
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_EQ(notebook->GetPage(0)->GetId(), F::ID_PANEL_MOVIE);
    EXPECT_EQ(notebook->GetPage(1)->GetId(), F::ID_PANEL_SETTINGS);
    // The image page lives on, hidden, with its controls.
    wxWindow* imagePage = window->FindWindow(F::ID_PANEL_IMAGE);
    ASSERT_NE(imagePage, nullptr);
    EXPECT_FALSE(imagePage->IsShown());
    EXPECT_GE(notebook->GetSize().GetWidth(), 600);

    const int textBoxes[] = {F::ID_TEXTCTRL_PLAYER1_PATH,     F::ID_TEXTCTRL_PLAYER1_EXT,
                             F::ID_TEXTCTRL_PLAYER2_PATH,     F::ID_TEXTCTRL_PLAYER2_EXT,
                             F::ID_TEXTCTRL_PLAYER3_PATH,     F::ID_TEXTCTRL_PLAYER3_EXT,
                             F::ID_TEXTCTRL_PLAYER4_PATH,     F::ID_TEXTCTRL_PLAYER4_EXT,
                             F::ID_TEXTCTRL_MOVIE_EXT_FILTER, F::ID_TEXTCTRL_VIEWER1_PATH,
                             F::ID_TEXTCTRL_VIEWER1_EXT,      F::ID_TEXTCTRL_VIEWER2_PATH,
                             F::ID_TEXTCTRL_VIEWER2_EXT,      F::ID_TEXTCTRL_VIEWER3_PATH,
                             F::ID_TEXTCTRL_VIEWER3_EXT,      F::ID_TEXTCTRL_VIEWER4_PATH,
                             F::ID_TEXTCTRL_VIEWER4_EXT,      F::ID_TEXTCTRL_IMAGE_EXT_FILTER,
                             F::ID_TEXTCTRL_THUMB_WIDTH,      F::ID_TEXTCTRL_THUMB_HEIGHT,
                             F::ID_TEXTCTRL_THUMB_NUM,        F::ID_TEXTCTRL_TEXT_WIDTH,
                             F::ID_TEXTCTRL_SETTING_INFO_DIR};
    for (int id : textBoxes)
        EXPECT_NE(Text(id), nullptr) << id;
    EXPECT_TRUE(Text(F::ID_TEXTCTRL_MOVIE_EXT_FILTER)->IsMultiLine());
    EXPECT_TRUE(Text(F::ID_TEXTCTRL_IMAGE_EXT_FILTER)->IsMultiLine());
    // Narrow number boxes that still show four digits.
    for (int id : {F::ID_TEXTCTRL_THUMB_WIDTH, F::ID_TEXTCTRL_THUMB_HEIGHT,
                   F::ID_TEXTCTRL_THUMB_NUM, F::ID_TEXTCTRL_TEXT_WIDTH}) {
        // The width must fit four digits but not more than five; for example, if "0000" needs 40
        // px and "00000" needs 48 px, then any width from 40 to 48 passes.
        const int width = Text(id)->GetSize().GetWidth();
        EXPECT_GE(width, 36) << id;
        EXPECT_LE(width, Text(id)->GetSizeFromTextSize(Text(id)->GetTextExtent("00000")).GetWidth())
            << id;
        EXPECT_GE(width, Text(id)->GetSizeFromTextSize(Text(id)->GetTextExtent("0000")).GetWidth())
            << id;
    }

    struct Labelled {
        int id;
        const char* label;
    };
    const Labelled buttons[] = {
        {F::ID_BUTTON_PLAYER1_PATH, "..."},
        {F::ID_BUTTON_PLAYER2_PATH, "..."},
        {F::ID_BUTTON_PLAYER3_PATH, "..."},
        {F::ID_BUTTON_PLAYER4_PATH, "..."},
        {F::ID_BUTTON_MOVIE_INIT, "Initialize"},
        {F::ID_BUTTON_MOVIE_INIT2, "Initialize 2"},
        {F::ID_BUTTON_VIEWER1_PATH, "..."},
        {F::ID_BUTTON_VIEWER2_PATH, "..."},
        {F::ID_BUTTON_VIEWER3_PATH, "..."},
        {F::ID_BUTTON_VIEWER4_PATH, "..."},
        {F::ID_BUTTON_IMAGE_INIT, "Initialize"},
        {F::ID_BUTTON_GUI_SETTING_INIT, "Initialize"},
        {F::ID_BUTTON_SETTING_INFO_DIR, "..."},
        {F::ID_BUTTON_SETTING_INIT, "Initialize"},
        {F::ID_BUTTON_VIEW_COUNT_RESET, "Reset view count"},
        {wxID_APPLY, "Apply"},
        {wxID_CANCEL, "Cancel"},
        {wxID_OK, "OK"},
    };
    for (const Labelled& b : buttons) {
        wxButton* button = wxDynamicCast(window->FindWindow(b.id), wxButton);
        ASSERT_NE(button, nullptr) << b.id;
        EXPECT_EQ(button->GetLabel(), b.label) << b.id;
    }
    for (int id : {wxID_OK, wxID_CANCEL, wxID_APPLY})
        EXPECT_EQ(window->FindWindow(id)->GetParent(), window) << id;

    const Labelled checks[] = {{F::ID_CHECKBOX_MOVIE_THRU_EXT, "Thru Ext filter"},
                               {F::ID_CHECKBOX_MANAGE_IMAGE, "Do you manage images in Clipfolio?"},
                               {F::ID_CHECKBOX_IMAGE_THRU_EXT, "Thru Ext filter"},
                               {F::ID_CHECKBOX_USE_VIEW_COUNTER, "Use view counter"}};
    for (const Labelled& c : checks) {
        ASSERT_NE(Check(c.id), nullptr) << c.id;
        EXPECT_EQ(Check(c.id)->GetLabel(), c.label) << c.id;
    }

    // Never shown: player 1's and viewer 1's extension rows and both "Thru Ext filter" boxes.
    for (int id : {F::ID_TEXTCTRL_PLAYER1_EXT, F::ID_TEXTCTRL_VIEWER1_EXT,
                   F::ID_CHECKBOX_MOVIE_THRU_EXT, F::ID_CHECKBOX_IMAGE_THRU_EXT})
        EXPECT_FALSE(window->FindWindow(id)->IsShown()) << id;
    EXPECT_TRUE(window->FindWindow(F::ID_TEXTCTRL_PLAYER2_EXT)->IsShown());

    EXPECT_EQ(window->FindWindow(F::ID_CHECKBOX_USE_VIEW_COUNTER)->GetToolTipText(),
              "Use view counter");
    EXPECT_EQ(window->FindWindow(F::ID_BUTTON_VIEW_COUNT_RESET)->GetToolTipText(),
              "Reset all view count");

    // The static labels of the pages, with the framework's static id.
    wxArrayString labels;
    for (wxWindow* page : {notebook->GetPage(0), notebook->GetPage(1), imagePage}) {
        // A depth-first walk with an explicit stack covers every descendant, including labels
        // nested inside sizer boxes or panels.
        std::vector<wxWindow*> pending(page->GetChildren().begin(), page->GetChildren().end());
        while (!pending.empty()) {
            wxWindow* w = pending.back();
            pending.pop_back();
            if (wxStaticText* label = wxDynamicCast(w, wxStaticText)) {
                EXPECT_EQ(label->GetId(), wxID_STATIC);
                labels.Add(label->GetLabel());
            }
            pending.insert(pending.end(), w->GetChildren().begin(), w->GetChildren().end());
        }
    }
    for (const wxString& label :
         {wxString("Path"), wxString("Target Ext"), wxString("Input Media's Ext filter"),
          wxString("*description"), wxString("Note) need to recreate all thumbnails"),
          wxString("Size of Thumbnail"), wxString(L"\u00d7"), wxString("Number of Thumbnails"),
          wxString("text width")})
        EXPECT_NE(labels.Index(label), wxNOT_FOUND) << label;
}

TEST_F(frmConfigTest, FieldsShowTheStoredValues)
{
    store->Write("config/Player1Path", wxString("/usr/bin/mpv"));
    store->Write("config/Player3Ext", wxString("MKV, ts ,mkv"));
    store->Write("config/MovieExtFilter", wxString(" AVI ,Mp4,,avi,mpeg4,abcdefg"));
    store->Write("config/Viewer2Path", wxString("eog"));
    store->Write("config/SettingInfoDir", tmp.File("catalogue"));
    store->Write("config/ThumbWidth", wxString("120"));
    store->Write("config/ManageImage", true);
    store->Write("config/UseViewCounter", false);
    Open();

    EXPECT_EQ(Text(F::ID_TEXTCTRL_PLAYER1_PATH)->GetValue(), "/usr/bin/mpv");
    // Keys that were not written get their defaults, as here for player 2.
    EXPECT_EQ(Text(F::ID_TEXTCTRL_PLAYER2_PATH)->GetValue(), "cores/smplayer/smplayer.exe");
    // "MKV, ts ,mkv" reads as "mkv,ts": the entries are lowercased and trimmed, and a repeated
    // entry keeps its first place.
    EXPECT_EQ(Text(F::ID_TEXTCTRL_PLAYER3_EXT)->GetValue(), "mkv,ts");
    // " AVI ,Mp4,,avi,mpeg4,abcdefg" reads as "avi,mp4,mpeg4": the empty entry and the repeated
    // avi are dropped, and abcdefg is dropped as well.
    EXPECT_EQ(Text(F::ID_TEXTCTRL_MOVIE_EXT_FILTER)->GetValue(), "avi,mp4,mpeg4");
    EXPECT_EQ(Text(F::ID_TEXTCTRL_VIEWER1_PATH)->GetValue(), "explorer.exe");
    EXPECT_EQ(Text(F::ID_TEXTCTRL_VIEWER2_PATH)->GetValue(), "eog");
    EXPECT_EQ(Text(F::ID_TEXTCTRL_IMAGE_EXT_FILTER)->GetValue(), "jpg,gif,png,bmp,jpeg");
    EXPECT_EQ(Text(F::ID_TEXTCTRL_SETTING_INFO_DIR)->GetValue(), tmp.File("catalogue"));
    EXPECT_TRUE(wxDirExists(tmp.File("catalogue")))
        << tmp.File("catalogue"); // reading creates the folder
    EXPECT_EQ(Text(F::ID_TEXTCTRL_THUMB_WIDTH)->GetValue(), "120");
    EXPECT_EQ(Text(F::ID_TEXTCTRL_THUMB_HEIGHT)->GetValue(), "60");
    EXPECT_EQ(Text(F::ID_TEXTCTRL_THUMB_NUM)->GetValue(), window->GetDefaultThumbNum());
    EXPECT_EQ(Text(F::ID_TEXTCTRL_TEXT_WIDTH)->GetValue(), "250");
    EXPECT_TRUE(Check(F::ID_CHECKBOX_MANAGE_IMAGE)->GetValue());
    EXPECT_FALSE(Check(F::ID_CHECKBOX_USE_VIEW_COUNTER)->GetValue());
    EXPECT_TRUE(window->GetManageImage());
    EXPECT_FALSE(window->GetUseViewCounter());

    // Without a value the default catalogue folder is made and used, and "thum" below it.
    store->DeleteAll();
    window->ReadConfig(store.get());
    EXPECT_EQ(window->GetSettingInfoDir(), MyDocumentAlbum);
    EXPECT_TRUE(wxDirExists(MyDocumentAlbum)) << MyDocumentAlbum;
    EXPECT_EQ(window->GetThumbDir(), MyDocumentAlbum + "/thum");
    EXPECT_TRUE(wxDirExists(MyDocumentAlbum + "/thum")) << MyDocumentAlbum + "/thum";
    EXPECT_EQ(window->GetThumbNum(), wxGetDisplaySize().GetWidth() > 1024 ? "7" : "5");
}

TEST_F(frmConfigTest, ApplyChangesTheGettersButTheFileOnlyAtWriteConfig)
{
    Open();
    Type(F::ID_TEXTCTRL_PLAYER4_PATH, "/opt/player4");
    Type(F::ID_TEXTCTRL_PLAYER4_EXT, "MKV");
    Type(F::ID_TEXTCTRL_MOVIE_EXT_FILTER, "avi,mkv");
    Type(F::ID_TEXTCTRL_SETTING_INFO_DIR, tmp.File("new/catalogue"));
    Type(F::ID_TEXTCTRL_TEXT_WIDTH, "300");
    Tick(F::ID_CHECKBOX_USE_VIEW_COUNTER, false);
    // Until Apply, the getters keep the values that were read in; the default player path is what
    // answers for .mkv.
    EXPECT_EQ(window->GetMediaPlayerPath("/v/a.mkv"), "cores/vlc/vlc.exe"); // not applied yet

    Click(wxID_APPLY);
    EXPECT_TRUE(shown.empty()) << ShownText(); // the text width takes no part in the recreate note
    EXPECT_TRUE(window->IsShown() == false);
    EXPECT_EQ(window->GetMediaPlayerPath("/v/a.mkv"), "/opt/player4");
    // After the applied filter "avi,mkv", .mp4 is no longer in the filter, and its type comes back
    // as 0.
    EXPECT_EQ(window->GetMediaTypeFromPath("/v/a.mp4"), 0);
    EXPECT_EQ(window->GetSettingInfoDir(), tmp.File("new/catalogue"));
    EXPECT_TRUE(wxDirExists(tmp.File("new/catalogue"))) << tmp.File("new/catalogue");
    EXPECT_EQ(window->GetThumbDir(), tmp.File("new/catalogue") + "/thum");
    EXPECT_EQ(window->GetTextWidth(), "300");
    EXPECT_FALSE(window->GetUseViewCounter());
    EXPECT_EQ(Text(F::ID_TEXTCTRL_PLAYER4_EXT)->GetValue(), "MKV"); // the box keeps what was typed

    // Apply changed only the window's values; nothing reaches the store until WriteConfig.
    EXPECT_EQ(StoredText("config/Player4Path"), "<none>");
    window->WriteConfig(store.get());
    EXPECT_EQ(StoredText("config/Player4Path"), "/opt/player4");
    // The stored extension is lowercased, while the box still shows "MKV".
    EXPECT_EQ(StoredText("config/Player4Ext"), "mkv");
    EXPECT_EQ(StoredText("config/MovieExtFilter"), "avi,mkv");
    EXPECT_EQ(StoredText("config/SettingInfoDir"), tmp.File("new/catalogue"));
    // The boolean is stored as a number, so reading it as text gives "0".
    EXPECT_EQ(StoredText("config/UseViewCounter"), "0");

    // An edit that is not applied is not written.
    Type(F::ID_TEXTCTRL_PLAYER1_PATH, "/never/applied");
    window->WriteConfig(store.get());
    // The default player path is written, because the typed text was never applied.
    EXPECT_EQ(StoredText("config/Player1Path"), "cores/vlc/vlc.exe");
}

TEST_F(frmConfigTest, ThumbnailChangesShowTheRecreateNote)
{
    Open();
    Type(F::ID_TEXTCTRL_THUMB_WIDTH, "080"); // same number, other text
    Click(wxID_APPLY);
    ASSERT_EQ(shown.size(), 1u) << ShownText();
    EXPECT_EQ(shown[0].message, "Note) need to recreate all thumbnails");
    EXPECT_EQ(shown[0].caption, "Message");
    EXPECT_EQ(shown[0].style, wxOK | wxICON_EXCLAMATION);
    EXPECT_EQ(window->GetThumbWidth(), "080");

    // The values are compared with the last applied ones, so applying again with no change shows
    // no note.
    Click(wxID_APPLY); // nothing changed since
    EXPECT_EQ(shown.size(), 1u) << ShownText();
    // A change to the thumbnail count also brings the note, as a change to the width does.
    Type(F::ID_TEXTCTRL_THUMB_NUM, "12");
    Click(wxID_APPLY);
    EXPECT_EQ(shown.size(), 2u) << ShownText();
}

TEST_F(frmConfigTest, UncreatableFolderKeepsTheOldFolderAndAppliesTheRest)
{
    Open();
    const wxString before = window->GetSettingInfoDir();
    // A folder cannot be made below a plain file, so creating this path fails.
    const wxString blocked = tmp.WriteFile("plain-file", "x") + "/catalogue";
    Type(F::ID_TEXTCTRL_SETTING_INFO_DIR, blocked);
    Type(F::ID_TEXTCTRL_PLAYER1_PATH, "/usr/bin/mpv");
    // The window is shown first so that the test can see OK hide it after the error.
    ShowWindow();
    Click(wxID_OK);

    ASSERT_EQ(shown.size(), 1u) << ShownText();
    EXPECT_EQ(shown[0].message, "Cannot Create Dir");
    EXPECT_EQ(shown[0].caption, "ERROR");
    EXPECT_EQ(shown[0].style, wxOK | wxICON_ERROR);
    // The applied folder stays as it was, while the box keeps the path that was refused, and the
    // player path still applies.
    EXPECT_EQ(window->GetSettingInfoDir(), before);
    EXPECT_EQ(Text(F::ID_TEXTCTRL_SETTING_INFO_DIR)->GetValue(), blocked);
    EXPECT_EQ(window->GetMediaPlayerPath("/v/a.avi"), "/usr/bin/mpv");
    EXPECT_FALSE(window->IsShown()); // OK hides also after the error
}

TEST_F(frmConfigTest, EmptyFolderTextMeansTheDefaultFolder)
{
    store->Write("config/SettingInfoDir", tmp.File("elsewhere"));
    Open();
    // Empty text falls back to the default folder: it is made, applied and written back into the
    // box, and no error box appears.
    Type(F::ID_TEXTCTRL_SETTING_INFO_DIR, "");
    Click(wxID_APPLY);
    EXPECT_TRUE(shown.empty()) << ShownText();
    EXPECT_EQ(window->GetSettingInfoDir(), MyDocumentAlbum);
    EXPECT_EQ(Text(F::ID_TEXTCTRL_SETTING_INFO_DIR)->GetValue(), MyDocumentAlbum);
    EXPECT_TRUE(wxDirExists(MyDocumentAlbum)) << MyDocumentAlbum;
}

TEST_F(frmConfigTest, CancelRestoresTheAppliedValues)
{
    Open();
    Type(F::ID_TEXTCTRL_PLAYER3_PATH, "/applied/player3");
    Type(F::ID_TEXTCTRL_PLAYER2_EXT, "wmv");
    Type(F::ID_TEXTCTRL_SETTING_INFO_DIR, tmp.File("applied"));
    Tick(F::ID_CHECKBOX_USE_VIEW_COUNTER, false);
    // Apply makes these the values Cancel returns to; the edits after it must be undone, even the
    // ones to fields that were never applied.
    Click(wxID_APPLY);

    Type(F::ID_TEXTCTRL_PLAYER3_PATH, "/unapplied");
    Type(F::ID_TEXTCTRL_PLAYER2_EXT, "flv");
    Type(F::ID_TEXTCTRL_SETTING_INFO_DIR, tmp.File("unapplied"));
    Type(F::ID_TEXTCTRL_THUMB_HEIGHT, "99");
    Tick(F::ID_CHECKBOX_USE_VIEW_COUNTER, true);
    Tick(F::ID_CHECKBOX_MANAGE_IMAGE, true);
    ShowWindow();
    Click(wxID_CANCEL);

    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(Text(F::ID_TEXTCTRL_PLAYER3_PATH)->GetValue(), "/applied/player3");
    EXPECT_EQ(Text(F::ID_TEXTCTRL_PLAYER2_EXT)->GetValue(), "wmv");
    EXPECT_EQ(Text(F::ID_TEXTCTRL_SETTING_INFO_DIR)->GetValue(), tmp.File("applied"));
    // The thumbnail height was never applied, so Cancel puts back the value that was read in, 60.
    EXPECT_EQ(Text(F::ID_TEXTCTRL_THUMB_HEIGHT)->GetValue(), "60");
    EXPECT_FALSE(Check(F::ID_CHECKBOX_USE_VIEW_COUNTER)->GetValue());
    EXPECT_FALSE(Check(F::ID_CHECKBOX_MANAGE_IMAGE)->GetValue());
    // The player 2 extensions go back to "wmv", so .flv is not sent to player 2 and gets player
    // 1's default path.
    EXPECT_EQ(window->GetMediaPlayerPath("/v/a.flv"), "cores/vlc/vlc.exe");
    EXPECT_TRUE(shown.empty()) << ShownText();
}

TEST_F(frmConfigTest, CloseBoxOnlyHidesAndKeepsTheEdits)
{
    Open();
    ShowWindow();
    Type(F::ID_TEXTCTRL_PLAYER2_PATH, "/edited/player2");
    EXPECT_TRUE(window->Close());
    // A destruction would come with the events of the close.
    EXPECT_TRUE(PumpUntilSettled()) << "events kept coming";
    ASSERT_EQ(wxWindow::FindWindowById(F::ID_FRMCONFIG), window); // not destroyed
    EXPECT_FALSE(window->IsShown());
    ShowWindow();
    EXPECT_EQ(Text(F::ID_TEXTCTRL_PLAYER2_PATH)->GetValue(), "/edited/player2");
    // The edit stays in the box but is not applied, so the saved values still hold the default.
    EXPECT_EQ(window->GetSavedValues().m_player2_path, "cores/smplayer/smplayer.exe");
}

TEST_F(frmConfigTest, InitializeButtonsFillTheirControls)
{
    store->Write("config/Player3Path", wxString("/p3"));
    store->Write("config/Player2Ext", wxString("mkv"));
    store->Write("config/Viewer4Path", wxString("/v4"));
    store->Write("config/ManageImage", true);
    store->Write("config/SettingInfoDir", tmp.File("elsewhere"));
    Open();
    // The list has 42 entries, four of them repeated (m2t, m2v, mpv2 and mts); the box shows it as
    // it stands, and after OK the saved list has 38 entries.
    const wxString movieLiteral =
        "3g2,3gp,3gpp,3gpp2,asf,asx,avi,divx,f4v,flv,m1v,m2t,m2t,m2ts,m2v,m2v,m4p,m4v,mkv,mov,"
        "mp2,mp2v,mp4,mpe,mpeg,mpeg1,mpeg2,mpeg4,mpg,mpv2,mpv2,mts,mts,ogm,qt,ram,rm,rmvb,ts,"
        "vob,vro,wmv";
    struct Expect {
        int id;
        wxString text;
    };
    struct Case {
        int button;
        std::vector<Expect> texts;
    };
    const std::vector<Case> cases = {
        {F::ID_BUTTON_MOVIE_INIT,
         {{F::ID_TEXTCTRL_PLAYER1_PATH, "cores/vlc/vlc.exe"},
          {F::ID_TEXTCTRL_PLAYER2_PATH, "cores/smplayer/smplayer.exe"},
          {F::ID_TEXTCTRL_PLAYER3_PATH, ""},
          {F::ID_TEXTCTRL_PLAYER4_PATH, ""},
          {F::ID_TEXTCTRL_PLAYER2_EXT, ""},
          {F::ID_TEXTCTRL_PLAYER3_EXT, ""},
          {F::ID_TEXTCTRL_PLAYER4_EXT, ""},
          {F::ID_TEXTCTRL_MOVIE_EXT_FILTER, movieLiteral}}},
        {F::ID_BUTTON_MOVIE_INIT2,
         {{F::ID_TEXTCTRL_PLAYER1_PATH, "cores/smplayer/smplayer.exe"},
          {F::ID_TEXTCTRL_PLAYER2_PATH, "cores/vlc/vlc.exe"},
          {F::ID_TEXTCTRL_PLAYER3_PATH, ""},
          {F::ID_TEXTCTRL_PLAYER2_EXT, ""},
          {F::ID_TEXTCTRL_MOVIE_EXT_FILTER, movieLiteral}}},
        {F::ID_BUTTON_IMAGE_INIT,
         {{F::ID_TEXTCTRL_VIEWER1_PATH, "explorer.exe"},
          {F::ID_TEXTCTRL_VIEWER2_PATH, ""},
          {F::ID_TEXTCTRL_VIEWER3_PATH, ""},
          {F::ID_TEXTCTRL_VIEWER4_PATH, ""},
          {F::ID_TEXTCTRL_VIEWER2_EXT, ""},
          {F::ID_TEXTCTRL_VIEWER3_EXT, ""},
          {F::ID_TEXTCTRL_VIEWER4_EXT, ""},
          {F::ID_TEXTCTRL_IMAGE_EXT_FILTER, "jpg,gif,png,bmp,jpeg"}}},
        {F::ID_BUTTON_GUI_SETTING_INIT,
         {{F::ID_TEXTCTRL_THUMB_WIDTH, "80"},
          {F::ID_TEXTCTRL_THUMB_HEIGHT, "60"},
          {F::ID_TEXTCTRL_THUMB_NUM, window->GetDefaultThumbNum()},
          {F::ID_TEXTCTRL_TEXT_WIDTH, "250"}}},
        {F::ID_BUTTON_SETTING_INIT, {{F::ID_TEXTCTRL_SETTING_INFO_DIR, MyDocumentAlbum}}},
    };
    for (const Case& c : cases) {
        // Every box is dirtied first, so a button that leaves one of its boxes alone fails the
        // check.
        for (const Expect& e : c.texts)
            Type(e.id, "dirty");
        Click(c.button);
        for (const Expect& e : c.texts)
            EXPECT_EQ(Text(e.id)->GetValue(), e.text) << "button " << c.button << ", box " << e.id;
    }
    EXPECT_FALSE(Check(F::ID_CHECKBOX_MANAGE_IMAGE)
                     ->GetValue()); // the image "Initialize" unticks image management
    EXPECT_EQ(window->GetDefaultThumbNum(), wxGetDisplaySize().GetWidth() > 1024 ? "7" : "5");
    // Nothing is saved until Apply.
    EXPECT_EQ(window->GetSavedValues().m_player3_path, "/p3");
    EXPECT_TRUE(window->GetManageImage());

    // "Initialize 2" and OK make smplayer player 1 and vlc player 2.
    Click(F::ID_BUTTON_MOVIE_INIT2);
    Click(wxID_OK);
    EXPECT_EQ(window->GetMediaPlayerPath("/v/a.avi"), "cores/smplayer/smplayer.exe");
    EXPECT_EQ(window->GetSavedValues().m_player2_path, "cores/vlc/vlc.exe");
    // After OK, the saved movie list has 38 entries: the 42 in the literal with the 4 repeats
    // removed.
    EXPECT_EQ(window->GetSavedValues().m_movie_exts.size(), 38u);
}

TEST_F(frmConfigTest, ChoosersFillTheirBoxes)
{
    Open();
    std::vector<ChooserRequest> asked;
    wxString chosen = "/usr/bin/chosen";
    ChooserHook previousFile = SetFileChooserHook([&](const ChooserRequest& r) {
        asked.push_back(r);
        return chosen;
    });
    const int pairs[][2] = {{F::ID_BUTTON_PLAYER1_PATH, F::ID_TEXTCTRL_PLAYER1_PATH},
                            {F::ID_BUTTON_PLAYER2_PATH, F::ID_TEXTCTRL_PLAYER2_PATH},
                            {F::ID_BUTTON_PLAYER3_PATH, F::ID_TEXTCTRL_PLAYER3_PATH},
                            {F::ID_BUTTON_PLAYER4_PATH, F::ID_TEXTCTRL_PLAYER4_PATH},
                            {F::ID_BUTTON_VIEWER1_PATH, F::ID_TEXTCTRL_VIEWER1_PATH},
                            {F::ID_BUTTON_VIEWER2_PATH, F::ID_TEXTCTRL_VIEWER2_PATH},
                            {F::ID_BUTTON_VIEWER3_PATH, F::ID_TEXTCTRL_VIEWER3_PATH},
                            {F::ID_BUTTON_VIEWER4_PATH, F::ID_TEXTCTRL_VIEWER4_PATH}};
    for (const auto& pair : pairs) {
        Type(pair[1], "before");
        Click(pair[0]);
        EXPECT_EQ(Text(pair[1])->GetValue(), "/usr/bin/chosen") << pair[0];
    }
    ASSERT_EQ(asked.size(), 8u);
    EXPECT_EQ(asked[0].parent, window);
    EXPECT_EQ(asked[0].message, "Choose a file");
    EXPECT_EQ(asked[0].defaultDir, "");
    EXPECT_EQ(asked[0].defaultFile, "");

    chosen = ""; // cancelled
    Click(F::ID_BUTTON_PLAYER3_PATH);
    // An empty result leaves the box as it was.
    EXPECT_EQ(Text(F::ID_TEXTCTRL_PLAYER3_PATH)->GetValue(), "/usr/bin/chosen");
    SetFileChooserHook(previousFile);

    // The folder chooser starts at the saved folder, not at the typed one.
    ChooserRequest folderAsked;
    ChooserHook previousDir = SetDirectoryChooserHook([&](const ChooserRequest& r) {
        folderAsked = r;
        return chosen;
    });
    Type(F::ID_TEXTCTRL_SETTING_INFO_DIR, tmp.File("typed"));
    chosen = tmp.File("picked");
    Click(F::ID_BUTTON_SETTING_INFO_DIR);
    EXPECT_EQ(folderAsked.message, "Choose a directory");
    // The folder chooser opens at the saved folder, even though a different path is typed in the
    // box.
    EXPECT_EQ(folderAsked.defaultDir, window->GetSettingInfoDir());
    EXPECT_EQ(Text(F::ID_TEXTCTRL_SETTING_INFO_DIR)->GetValue(), tmp.File("picked"));
    EXPECT_FALSE(wxDirExists(tmp.File("picked")))
        << tmp.File("picked"); // neither made nor saved here
    // Choosing only fills the box; the saved folder is still the default one.
    EXPECT_EQ(window->GetSettingInfoDir(), MyDocumentAlbum);
    chosen = "";
    Click(F::ID_BUTTON_SETTING_INFO_DIR);
    EXPECT_EQ(Text(F::ID_TEXTCTRL_SETTING_INFO_DIR)->GetValue(), tmp.File("picked"));
    SetDirectoryChooserHook(previousDir);
}

TEST_F(frmConfigTest, ViewCounterResetReachesMovieAndScoreAndSurvivesARestart)
{
    // The database is a copy of the template in the temporary folder, so resets never touch a
    // shared file.
    const wxString dbPath = CopyTemplateDatabase(tmp.File("Reelkeep.db"));
    ASSERT_FALSE(dbPath.empty());
    const wxString clip = tmp.WriteFile("clip.avi", "x");
    // The same string goes into the movie row and names the score row, which is what links the two
    // rows.
    const wxString fingerprint = "00112233445566778899aabbccddeeff";
    {
        DbAccessor db(dbPath);
        ASSERT_EQ(db.InsertIntoMovieRec(MakeMovieRec(clip, fingerprint)), 0);
        // Before the reset, the movie has view count 1 and a view date, and its score row has view
        // count 3.
        ASSERT_EQ(db.ViewCountUp(clip), 0);
        ASSERT_EQ(db.UpdateViewDate(clip, "2024/05/06 07:08:09"), 0);
        wxArrayString names, scores, views, comments;
        names.Add(fingerprint);
        scores.Add("4");
        views.Add("3");
        comments.Add("kept");
        ASSERT_EQ(db.InsertIntoScore(names, scores, views, comments), 0);
    }
    auto db = std::make_unique<DbAccessor>(dbPath);
    Open();
    window->SetDatabase(db.get());

    // Answering No must leave the database unchanged, so the count stays "1".
    answer = wxNO;
    Click(F::ID_BUTTON_VIEW_COUNT_RESET);
    ASSERT_EQ(shown.size(), 1u) << ShownText();
    EXPECT_EQ(shown[0].message, "View counter will be reset. OK?");
    EXPECT_EQ(shown[0].caption, "Message");
    EXPECT_EQ(shown[0].style, wxYES_NO | wxICON_EXCLAMATION);
    MovieRecList rows;
    ASSERT_EQ(db->SelectFromMovieWithPath(rows, clip), 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ((*rows.front())[MovieRec::VIEW_COUNT], "1");

    // Answering Yes runs the reset; the only box shown is the confirmation, so there are 2 boxes
    // in all.
    answer = wxYES;
    Click(F::ID_BUTTON_VIEW_COUNT_RESET);
    EXPECT_EQ(shown.size(), 2u) << ShownText();

    // A new start: a fresh store and database object, and the settings read again.
    window->Destroy();
    window = nullptr;
    db.reset();
    store = std::make_unique<platform::ConfigStore>("Orvanta", "Reelkeep");
    Open();
    DbAccessor reopened(dbPath);
    window->SetDatabase(&reopened);
    rows.Clear();
    ASSERT_EQ(reopened.SelectFromMovieWithPath(rows, clip), 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ((*rows.front())[MovieRec::VIEW_COUNT], "0");
    EXPECT_EQ((*rows.front())[MovieRec::VIEW_DATE], "");
    ScoreRecList scores;
    ASSERT_EQ(reopened.SelectScore(scores), 0);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores.front()->m_view, "0"); // the count restored at start-up stays 0
    EXPECT_EQ(scores.front()->m_score, "4");
    EXPECT_EQ(scores.front()->m_comment, "kept");
    // Nothing was written to the store, so after the new start the view counter is on by default.
    EXPECT_TRUE(window->GetUseViewCounter());
}

TEST_F(frmConfigTest, ViewCounterResetWithoutDatabaseDoesNothing)
{
    Open();
    answer = wxYES;
    Click(F::ID_BUTTON_VIEW_COUNT_RESET);
    // Without a database the confirmation is still asked, but then nothing follows, and no error
    // box appears.
    EXPECT_EQ(shown.size(), 1u) << ShownText();
}

TEST_F(frmConfigTest, ScreenshotsOfBothPages)
{
    // From the program folder, as the program runs, so that the icon is found.
    store->Write("config/SettingInfoDir", tmp.File("Documents/Reelkeep"));
    {
        // The working folder is changed only while the window is built, which is when the icon is
        // looked for.
        ScopedWorkingFolder programFolder(ProgramDir());
        Open();
    }
    // The icon is checked only where the icon file exists beside the program.
    if (wxFileExists(ProgramDir() + "/Clipfolio.ico")) {
        EXPECT_FALSE(window->GetIcons().IsEmpty());
    }
    ShowWindow();
    wxNotebook* notebook = wxDynamicCast(window->FindWindow(F::ID_NOTEBOOK), wxNotebook);
    ASSERT_NE(notebook, nullptr);
    EXPECT_TRUE(SaveScreenshot(window, "settings_movie_page"))
        << "settings_movie_page: the window never reached the screen, or the picture was not "
           "written";
    // The second page is selected so the second picture shows the settings page.
    notebook->SetSelection(1);
    EXPECT_TRUE(SaveScreenshot(window, "settings_settings_page"))
        << "settings_settings_page: the window never reached the screen, or the picture was not "
           "written";
}
