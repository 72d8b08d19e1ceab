// The automatic update end to end: a loopback web server serves a build signed with a
// test key, the update dialog's button runs the update, and Patchrunner installs it.
#include "AutoUpdate.h"
#include "ConfigStore.h"
#include "EventPump.h"
#include "LoopbackHttp.h"
#include "MainIds.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "ProgramValues.h"
#include "StringList.h"
#include "SyncExecute.h"
#include "TempDir.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "TextPrinter.h"
#include "UpdateHooks.h"
#include "WorkingFolder.h"
#include "dlgupdate.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/weakref.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Returns the names of the plain and hidden files directly in TempDir, with the TempDir prefix cut
// off and the list sorted, so a download at TempDir() + "one.new" shows as "one.new"; the result
// is empty when the folder does not exist.
wxArrayString TempFiles()
{
    wxArrayString files;
    if (wxDirExists(TempDir()))
        wxDir::GetAllFiles(TempDir(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    for (wxString& f : files)
        f = f.Mid(TempDir().length());
    files.Sort();
    return files;
}

wxString UpdateSign() { return BinaryDir() + "/tools/UpdateSign"; }

class AutoUpdateRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh, wiped store is set as the global Config that the update code reads; TearDown
        // sets the global back to null before this unique_ptr frees the store.
        m_config = std::make_unique<platform::ConfigStore>("Orvanta", "reelkeep10");
        m_config->DeleteAll();
        Config = m_config.get();

        m_keyFile = m_keys.File("maker.key");
        // UpdateSign -keygen writes the private key to m_keyFile and prints the public key on
        // stdout; the trimmed output is stored under param/UpdatePublicKey, the entry the "no
        // public key set" case deletes.
        wxArrayString argv;
        argv.Add(UpdateSign());
        argv.Add("-keygen");
        argv.Add(m_keyFile);
        wxString out, err;
        ASSERT_EQ(SyncExecute(argv, &out, &err), 0) << err;
        Config->Write("param/UpdatePublicKey", out.Trim());

        ASSERT_TRUE(m_http.IsRunning()) << "the loopback web server did not start";
        ASSERT_TRUE(MakeTempDir()) << TempDir();
        // The folder is emptied so that TempFiles() sees only this test's downloads.
        EmptyTempDir();
        // The install folder becomes the working folder, so Install, ReadFileBytes and the
        // relative target names the updater receives all resolve inside it.
        m_installFolder = std::make_unique<ScopedWorkingFolder>(m_install.Path());

        UpdateHooks hooks;
        // Exits are recorded rather than carried out, so the test keeps running and can check that
        // a handoff ended the program with code 0.
        hooks.exitProcess = [this](int code) { m_exitCodes.push_back(code); };
        // The program path is placed in ProgramDir, the same folder the built updater is run from
        // in PatchrunnerTest.
        hooks.programPath = [] { return ProgramDir() + "/Reelkeep"; };
        hooks.openBrowser = [](const wxString&) { return true; };
        m_hooks = std::make_unique<ScopedUpdateHooks>(hooks);
        // No real box appears: each call is recorded as "caption: message", the confirmation
        // question gets Yes, and any other box gets OK.
        m_boxes = std::make_unique<ScopedMessageBoxHook>(
            [this](const wxString& message, const wxString& caption, long, wxWindow*) {
                m_messages.push_back(caption + ": " + message);
                return message == "Execute auto update?" ? wxYES : wxOK;
            });
    }

    void TearDown() override
    {
        m_installFolder.reset();
        Config = nullptr;
    }

    // Puts a file on the server, with its signature unless sign is false; returns its address.
    wxString Publish(const wxString& name, const std::string& content, bool sign = true)
    {
        // WriteFile returns the full path; UpdateSign then writes the signature beside it as name
        // + ".sig", which is the "other.new.sig" that the signature-name case copies.
        const wxString path = m_served.WriteFile(name, content);
        if (sign) {
            wxArrayString argv;
            argv.Add(UpdateSign());
            argv.Add("-key");
            argv.Add(m_keyFile);
            argv.Add(path);
            wxString out, err;
            // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function
            // that returns a value.
            EXPECT_EQ(SyncExecute(argv, &out, &err), 0) << err;
        }
        return m_http.Url(name);
    }

    // Signatures are removed too, so a case never finds a .sig file left over from an earlier
    // case.
    void ClearServer()
    {
        wxArrayString files;
        wxDir::GetAllFiles(m_served.Path(), &files);
        for (const wxString& file : files)
            wxRemoveFile(file);
    }

    void Install(const wxString& name, const std::string& content, int mode = 0644)
    {
        // The mode is set after the write; the default of 0644 lets a later check tell when a mode
        // such as 0750 was carried over.
        const wxString path = m_install.WriteFile(name, content);
        ::chmod(path.fn_str(), mode);
    }

    // Presses "Execute auto update" in an update dialog offering the given files.
    void RunUpdate(const wxArrayString& urls, const wxArrayString& names)
    {
        // The records are cleared so each run is judged only by its own boxes and exits.
        m_messages.clear();
        m_exitCodes.clear();
        // Addresses and names are paired by index; the version and build passed to setMessages
        // differ from the current ones, which is what makes the button offered.
        dlgUpdate* dialog = new dlgUpdate(nullptr, ID_DLGUPDATE, "dlgUpdate");
        dialog->setLatestBuildInfo(urls, names);
        dialog->setMessages("10_0_0", "001", "10_1_0", "002", wxArrayString(), wxArrayString());
        dialog->Show();
        // The click event is sent straight to the button's own handler, so the update runs without
        // a real mouse press.
        wxCommandEvent click(wxEVT_BUTTON, dlgUpdate::ID_BUTTON_PATCHRUNNER);
        click.SetEventObject(dialog->m_patchrunner_button);
        dialog->m_patchrunner_button->GetEventHandler()->ProcessEvent(click);
        // Destroy only schedules the deletion; the weak reference turns null once the event loop
        // has really deleted the window, which is what the pump waits for.
        const wxWeakRef<wxWindow> alive(dialog);
        dialog->Destroy();
        EXPECT_TRUE(PumpUntil([&] { return !alive; })) << "the update dialog was not destroyed";
    }

    // A cancelled run shows exactly two boxes: the confirmation question first, and then the
    // cancel notice.
    bool Cancelled() const
    {
        return m_messages.size() == 2 && m_messages[1] == "Message: auto update cancelled.";
    }

    // The message boxes shown, for a failure message.
    wxString MessagesText() const
    {
        wxString text = wxString::Format("%zu message boxes:", m_messages.size());
        for (const wxString& message : m_messages)
            text += " [" + message + "]";
        return text;
    }

    // m_http is built from m_served.Path(), so m_served has to be declared before it, because
    // members are initialised in declaration order.
    TempFolder m_keys{"keys"};
    TempFolder m_served{"served"};
    TempFolder m_install{"installed"};
    LoopbackHttp m_http{m_served.Path()};
    wxString m_keyFile;
    std::unique_ptr<ScopedWorkingFolder> m_installFolder;
    std::unique_ptr<platform::ConfigStore> m_config;
    std::unique_ptr<ScopedUpdateHooks> m_hooks;
    std::unique_ptr<ScopedMessageBoxHook> m_boxes;
    std::vector<wxString> m_messages;
    std::vector<int> m_exitCodes;
};

} // namespace

TEST_F(AutoUpdateRun, AGoodBuildIsInstalledByPatchrunnerAndTheProgramRestarted)
{
    // The new program is a shell script, so its writing restarted.txt proves that the installed
    // file was the one started.
    const std::string program = "#!/bin/sh\necho restarted > restarted.txt\n";
    Install("Reelkeep", "old program", 0755);
    Install("cores/tool", "tool 1", 0750);
    Install("same.txt", "unchanged");
    // The name "cores---tool.new" is expected to land at cores/tool, with "---" taking the place
    // of the folder separator.
    const wxArrayString urls =
        Strings({Publish("Reelkeep.new", program), Publish("cores---tool.new", "tool 2"),
                 Publish("same.txt", "unchanged")});

    RunUpdate(urls, Strings({"Reelkeep.new", "cores---tool.new", "same.txt"}));

    // Exactly one exit with code 0, because the program ends itself so that the updater can
    // replace it.
    ASSERT_EQ(m_exitCodes, std::vector<int>{0}) << MessagesText();
    ASSERT_EQ(m_messages.size(), 1u) << MessagesText();
    EXPECT_EQ(m_messages[0], "Execute auto update: Execute auto update?");
    // The identical file's download is gone at once; no signature stays behind.
    EXPECT_EQ(TempFiles(), Strings({"Reelkeep.new", "cores---tool.new"}));
    EXPECT_TRUE(PumpUntil([&] {
        return ReadFileBytes("Reelkeep") == program && ReadFileBytes("cores/tool") == "tool 2" &&
            wxFileExists("restarted.txt");
    })) << "Reelkeep: \""
        << ReadFileBytes("Reelkeep") << "\", cores/tool: \"" << ReadFileBytes("cores/tool")
        << "\", restarted.txt " << (wxFileExists("restarted.txt") ? "there" : "missing");
    // cores/tool was installed with mode 0750 and must keep that mode after its content is
    // replaced.
    struct stat st;
    ASSERT_EQ(::stat("cores/tool", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0750u);
    EXPECT_EQ(ReadFileBytes("same.txt"), "unchanged");
    // The test waits until no updater child is left, so none outlives the test and none can touch
    // the next test's files.
    EXPECT_TRUE(PumpUntil([] { return ChildrenNamed("Patchrunner").empty(); }))
        << "the updaters never ended";
}

TEST_F(AutoUpdateRun, AnythingUntrustedCancelsAndInstallsNothing)
{
    // Every case fills the address and name lists in its own way, and every case must end in a
    // cancel with nothing installed.
    const struct {
        const char* what;
        std::function<void(wxArrayString* urls, wxArrayString* names)> prepare;
    } cases[] = {
        {"tampered file",
         [&](wxArrayString* u, wxArrayString* n) {
             *u = Strings({Publish("app.new", "good")});
             // The file is overwritten after it was signed, so its signature no longer matches the
             // content.
             m_served.WriteFile("app.new", "evil");
             *n = Strings({"app.new"});
         }},
        {"missing signature",
         [&](wxArrayString* u, wxArrayString* n) {
             *u = Strings({Publish("app.new", "good", false)});
             *n = Strings({"app.new"});
         }},
        {"signature of another file name",
         [&](wxArrayString* u, wxArrayString* n) {
             Publish("other.new", "good");
             // A signature that is valid for other.new is copied to app.new.sig; the bytes are the
             // same, but the file name differs.
             wxCopyFile(m_served.File("other.new.sig"), m_served.File("app.new.sig"));
             *u = Strings({Publish("app.new", "good", false)});
             *n = Strings({"app.new"});
         }},
        {"parent-folder step in the target",
         [&](wxArrayString* u, wxArrayString* n) {
             *u = Strings({Publish("..---app.new", "good")});
             *n = Strings({"..---app.new"});
         }},
        {"parent folder in the name",
         [&](wxArrayString* u, wxArrayString* n) {
             *u = Strings({Publish("app.new", "good")});
             *n = Strings({"../app.new"});
         }},
        {"drive",
         [&](wxArrayString* u, wxArrayString* n) {
             *u = Strings({Publish("app.new", "good")});
             *n = Strings({"C:app.new"});
         }},
        {"separator",
         [&](wxArrayString* u, wxArrayString* n) {
             *u = Strings({Publish("app.new", "good")});
             *n = Strings({"sub/app.new"});
         }},
        {"backslash separator",
         [&](wxArrayString* u, wxArrayString* n) {
             *u = Strings({Publish("app.new", "good")});
             *n = Strings({"sub\\app.new"});
         }},
        {"address read as an option",
         [&](wxArrayString* u, wxArrayString* n) {
             // The address starts with "-o", and it must be refused rather than passed on as an
             // option.
             Publish("app.new", "good");
             *u = Strings({"-o" + m_install.File("app")});
             *n = Strings({"app.new"});
         }},
        {"address not on the web",
         [&](wxArrayString* u, wxArrayString* n) {
             Publish("app.new", "good");
             *u = Strings({"file://" + m_served.File("app.new")});
             *n = Strings({"app.new"});
         }},
        {"fewer names than addresses",
         [&](wxArrayString* u, wxArrayString* n) {
             *u = Strings({Publish("app.new", "good"), Publish("b.new", "b")});
             *n = Strings({"app.new"});
         }},
        {"no public key set",
         [&](wxArrayString* u, wxArrayString* n) {
             *u = Strings({Publish("app.new", "good")});
             *n = Strings({"app.new"});
             Config->DeleteEntry("param/UpdatePublicKey");
         }},
    };
    // The key from SetUp is saved here so that each case starts with it, even after the last case
    // deletes it.
    const wxString key = Config->Read("param/UpdatePublicKey", "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Config->Write("param/UpdatePublicKey", key);
        Install("app", "old");
        // The temporary folder and the server are reset for each case, so the leftover checks
        // below see only this case's files.
        EmptyTempDir();
        ClearServer();
        wxArrayString urls, names;
        c.prepare(&urls, &names);

        RunUpdate(urls, names);

        EXPECT_TRUE(Cancelled()) << MessagesText();
        EXPECT_EQ(m_exitCodes, std::vector<int>());
        EXPECT_EQ(TempFiles(), wxArrayString());
        // An install would come from an updater started here: none was.
        EXPECT_TRUE(PumpUntilSettled()) << "events kept coming";
        EXPECT_TRUE(ChildrenNamed("Patchrunner").empty()) << "an updater was started";
        EXPECT_EQ(ReadFileBytes("app"), "old");
        // The ".." cases would write one folder above the install folder, so the test checks that
        // no app file appears there.
        EXPECT_FALSE(wxFileExists(m_install.Path() + "/../app")) << m_install.Path() + "/../app";
    }
}

// "two.new" is never published, so its download fails; one.new stays in the temporary folder but
// is not installed, and three.new is never fetched.
TEST_F(AutoUpdateRun, AFailedSecondDownloadKeepsTheFirstAndNeverFetchesTheThird)
{
    Install("one", "1 old");
    const wxArrayString urls =
        Strings({Publish("one.new", "1"), m_http.Url("two.new"), Publish("three.new", "3")});

    RunUpdate(urls, Strings({"one.new", "two.new", "three.new"}));

    EXPECT_TRUE(Cancelled()) << MessagesText();
    EXPECT_EQ(m_exitCodes, std::vector<int>());
    EXPECT_EQ(TempFiles(), Strings({"one.new"}));
    EXPECT_EQ(ReadFileBytes("one"), "1 old");
}

// Regression: the signature of "app.new" was fetched onto the verified download "app.new.sig".
TEST_F(AutoUpdateRun, ASignatureNeverReplacesAVerifiedDownload)
{
    // The payload is signed under the name app.new.sig by using -name, which is the name the
    // dialog lists for it, so its own check passes.
    const wxString payload = m_served.WriteFile("payload", "payload bytes");
    wxArrayString argv;
    argv.Add(UpdateSign());
    argv.Add("-key");
    argv.Add(m_keyFile);
    argv.Add("-name");
    argv.Add("app.new.sig");
    argv.Add(payload);
    wxString out, err;
    ASSERT_EQ(SyncExecute(argv, &out, &err), 0) << err;

    RunUpdate(Strings({m_http.Url("payload"), Publish("app.new", "app")}),
              Strings({"app.new.sig", "app.new"}));

    // The expected results are that the payload is installed as app.sig and app.new is installed
    // as app, each keeping its own bytes.
    ASSERT_EQ(m_exitCodes, std::vector<int>{0}) << MessagesText();
    EXPECT_TRUE(PumpUntil([&] {
        return ReadFileBytes("app.sig") == "payload bytes" && ReadFileBytes("app") == "app";
    })) << "app.sig: \""
        << ReadFileBytes("app.sig") << "\", app: \"" << ReadFileBytes("app") << "\"";
    EXPECT_TRUE(PumpUntil([] { return ChildrenNamed("Patchrunner").empty(); }))
        << "the updaters never ended";
}

// The download matches the installed file, so nothing is handed to an updater, yet the program
// still exits with 0 and the download is removed.
TEST_F(AutoUpdateRun, AnIdenticalBuildStartsNoUpdaterAndStillEnds)
{
    Install("one", "same");
    RunUpdate(Strings({Publish("one.new", "same")}), Strings({"one.new"}));
    EXPECT_EQ(m_exitCodes, std::vector<int>{0}) << MessagesText();
    EXPECT_EQ(TempFiles(), wxArrayString());
}

TEST_F(AutoUpdateRun, AnsweringNoDownloadsNothing)
{
    // The fixture's hook is released first, and then a hook that answers No to every box is put in
    // its place.
    m_boxes.reset();
    m_boxes = std::make_unique<ScopedMessageBoxHook>(
        [this](const wxString& message, const wxString& caption, long, wxWindow*) {
            m_messages.push_back(message);
            return wxNO;
        });
    Install("one", "1 old");
    RunUpdate(Strings({Publish("one.new", "1")}), Strings({"one.new"}));
    EXPECT_EQ(m_messages, std::vector<wxString>{"Execute auto update?"});
    EXPECT_EQ(m_exitCodes, std::vector<int>());
    EXPECT_EQ(TempFiles(), wxArrayString());
    // No wait window may be left open after the refusal.
    EXPECT_EQ(wxWindow::FindWindowById(AutoUpdate::WaitWindowId), nullptr);
}
