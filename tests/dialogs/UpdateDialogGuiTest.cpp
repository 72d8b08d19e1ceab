// The update dialog: versions, the "Execute auto update" button, the message rows
// with their Details buttons, and which addresses Details opens.
#include "AutoUpdate.h"
#include "MainIds.h"
#include "Screenshot.h"
#include "StringList.h"
#include "TextPrinter.h"
#include "UpdateHooks.h"
#include "dlgupdate.h"
#include "frmwait.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

namespace {

// The current version is always 10_0_0 with build 001, and there is one download pair; the dialog
// is shown so that IsShown on its children reflects its layout.
dlgUpdate* MakeDialog(const wxString& latestVersion, const wxString& latestBuild,
                      const wxArrayString& messages, const wxArrayString& urls)
{
    dlgUpdate* dialog = new dlgUpdate(nullptr, ID_DLGUPDATE, "dlgUpdate");
    dialog->setLatestBuildInfo(Strings({"https://example.org/Reelkeep.new"}),
                               Strings({"Reelkeep.new"}));
    dialog->setMessages("10_0_0", "001", latestVersion, latestBuild, messages, urls);
    dialog->Show();
    return dialog;
}

// Collects the text controls placed directly under m_message_box, in child order, so there is one
// entry per message row.
std::vector<wxString> MessageTexts(dlgUpdate* dialog)
{
    std::vector<wxString> texts;
    for (wxWindow* child : dialog->m_message_box->GetChildren())
        if (wxTextCtrl* text = wxDynamicCast(child, wxTextCtrl))
            texts.push_back(text->GetValue());
    return texts;
}

// Builds a button event that carries the button's id and object and processes it right away
// through the button's handler.
void Click(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

} // namespace

// The texts are compared as written: "010_0_0" and " 10_0_0" count as different from "10_0_0", so
// the button is offered for them.
TEST(UpdateDialog, OffersTheAutoUpdateOnlyWhenVersionOrBuildDiffer)
{
    const struct {
        const char* version;
        const char* build;
        bool offered;
    } cases[] = {
        {"10_0_0", "001", false}, {"10_0_0", "002", true},  {"10_1_0", "001", true},
        {"010_0_0", "001", true}, {" 10_0_0", "001", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString(c.version) + " " + c.build);
        dlgUpdate* dialog = MakeDialog(c.version, c.build, wxArrayString(), wxArrayString());
        EXPECT_EQ(dialog->m_patchrunner_button->IsShown(), c.offered);
        EXPECT_TRUE(dialog->m_close_button->IsShown());
        EXPECT_EQ(dialog->m_close_button->GetId(), wxID_OK);
        EXPECT_EQ(dialog->m_current_version_label->GetLabel(), "10_0_0");
        EXPECT_EQ(dialog->m_current_build_label->GetLabel(), "001");
        EXPECT_EQ(dialog->m_latest_version_label->GetLabel(), c.version);
        EXPECT_EQ(dialog->m_latest_build_label->GetLabel(), c.build);
        dialog->Destroy();
    }
}

TEST(UpdateDialog, DetailsButtonsOnlyForMessagesWithAWebAddress)
{
    std::vector<wxString> opened;
    UpdateHooks hooks;
    // Records each address the dialog asks to open, instead of starting a browser.
    hooks.openBrowser = [&](const wxString& address) {
        opened.push_back(address);
        return true;
    };
    ScopedUpdateHooks scoped(hooks);

    dlgUpdate* dialog = MakeDialog(
        "10_1_0", "002",
        Strings({"A new version 10.1 is out: faster album pages and a calmer update check.",
                 "Maintenance on Sunday night; the update check may fail for an hour.",
                 "Read about the new thumbnail styles.", "Local notes."}),
        Strings({"https://example.org/news/10.1", "", "http://example.org/styles",
                 "file:///etc/passwd"}));

    EXPECT_EQ(MessageTexts(dialog).size(), 4u);
    EXPECT_EQ(MessageTexts(dialog)[2], "Read about the new thumbnail styles.");
    // The Details buttons carry the ids ID_BUTTON_WEB + i, where i is the index of the message.
    wxWindow* details[4];
    for (int i = 0; i < 4; ++i) {
        details[i] = wxWindow::FindWindowById(dlgUpdate::ID_BUTTON_WEB + i, dialog);
        ASSERT_NE(details[i], nullptr) << i;
        EXPECT_EQ(details[i]->GetLabel(), "Details");
    }
    EXPECT_TRUE(details[0]->IsShown());
    // The message with an empty address gets a hidden Details button.
    EXPECT_FALSE(details[1]->IsShown());
    EXPECT_TRUE(details[2]->IsShown());
    EXPECT_TRUE(details[3]->IsShown());

    Click(details[0]);
    Click(details[2]);
    Click(details[3]); // not a web page: never opened
    EXPECT_EQ(
        opened,
        (std::vector<wxString>{"https://example.org/news/10.1", "http://example.org/styles"}));

    EXPECT_TRUE(SaveScreenshot(dialog, "update_dialog"))
        << "update_dialog: the window never reached the screen, or the picture was not written";
    dialog->Destroy();
}

// Two messages share a single address, so only the first is paired; the same version and build
// also leave the auto update button hidden.
TEST(UpdateDialog, MoreMessagesThanAddressesHideTheUnpairedButtons)
{
    dlgUpdate* dialog =
        MakeDialog("10_0_0", "001", Strings({"one", "two"}), Strings({"https://example.org/1"}));
    EXPECT_FALSE(dialog->m_patchrunner_button->IsShown());
    EXPECT_TRUE(wxWindow::FindWindowById(dlgUpdate::ID_BUTTON_WEB, dialog)->IsShown());
    EXPECT_FALSE(wxWindow::FindWindowById(dlgUpdate::ID_BUTTON_WEB + 1, dialog)->IsShown());
    EXPECT_TRUE(SaveScreenshot(dialog, "update_dialog_same_version"))
        << "update_dialog_same_version: the window never reached the screen, or the picture was "
           "not written";
    dialog->Destroy();
}

TEST(WaitWindow, SaysWhyNothingHappens)
{
    // The wait window is made with the id the auto update code uses for it, the id that
    // AnsweringNoDownloadsNothing checks is gone.
    frmWait* wait = new frmWait(nullptr, AutoUpdate::WaitWindowId, "frmWait", wxDefaultPosition,
                                wxSize(400, 300));
    wait->Show();
    bool found = false;
    wxString labels;
    for (wxWindow* child : wait->GetChildren())
        if (wxStaticText* label = wxDynamicCast(child, wxStaticText)) {
            found = found || label->GetLabel() == "Wait a moment, please.";
            labels += " [" + label->GetLabel() + "]";
        }
    EXPECT_TRUE(found) << "the labels:" << labels;
    // The hidden button must stay hidden while the window is on the screen.
    EXPECT_FALSE(wait->m_hidden_button->IsShown());
    EXPECT_TRUE(SaveScreenshot(wait, "wait_window"))
        << "wait_window: the window never reached the screen, or the picture was not written";
    wait->Destroy();
}
