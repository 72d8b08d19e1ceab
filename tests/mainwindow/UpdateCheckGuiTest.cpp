// The update check of the main window: at start-up before the window exists and on
// "&Update", against a description served on the loopback interface; and "&About".
#include "ChildProcess.h"
#include "ConfigStore.h"
#include "ControlDrivers.h"
#include "EventPump.h"
#include "LoopbackHttp.h"
#include "MainWindowFixture.h"
#include "ProgramValues.h"
#include "StandInProgram.h"
#include "TempFolder.h"
#include "dlgupdate.h"
#include "frmabout.h"
#include "frmmain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/testing.h>

#include <chrono>
#include <fstream>
#include <memory>

#include <sys/stat.h>

using ::testing::IsEmpty;

// The update dialog as a modal dialog that a test answers.
template <> class wxExpectModal<dlgUpdate> : public wxExpectModalBase<dlgUpdate> {
public:
    explicit wxExpectModal(int answer) : m_answer(answer) {}

protected:
    int OnInvoked(dlgUpdate*) const override { return m_answer; }

private:
    int m_answer;
};

// Runs code and fails the test when it shows any modal dialog.
#define EXPECT_NO_DIALOG(code)                                                                     \
    {                                                                                              \
        wxTestingModalHook hook(__FILE__, __LINE__, __WXFUNCTION__);                               \
        code;                                                                                      \
        hook.CheckUnmetExpectations();                                                             \
    }

namespace {

std::string Description(const std::string& version, const std::string& build,
                        const std::string& notice, const std::string& root = "reelkeep")
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + ">\n";
    xml += "  <latest_version>" + version + "</latest_version>\n";
    xml += "  <latest_build>" + build + "</latest_build>\n";
    if (!notice.empty())
        xml += "  <latest_notice>" + notice + "</latest_notice>\n";
    xml += "  <messages><m><mes>Hello</mes><url>https://example.org/news</url></m></messages>\n";
    return xml + "</" + root + ">\n";
}

class UpdateCheckTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The tests look for boxes the update check shows. The first tick of the new-file
        // timer, half a second after the start, asks whether to make thumbnails of the
        // videos folder: a start that takes longer than that (a loaded machine) showed
        // that question in the middle of these tests.
        runNewFileTimer = false;
        m_curl = std::make_unique<StandInProgram>(m_tools.Path(), "curl", "/usr/bin/curl");
        m_path = std::make_unique<ScopedPathPrefix>(m_tools.Path());
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        m_path.reset();
    }

    // Serves the description where the check asks for it.
    void Serve(const std::string& xml)
    {
        m_served.WriteFile("reelkeep/dl/reelkeep10-update/index.html", xml);
        if (!m_server)
            m_server = std::make_unique<LoopbackHttp>(m_served.Path());
        ASSERT_TRUE(m_server->IsRunning());
    }
    // The update settings before a start: the server, and the values start-up reads.
    void WriteUpdateSettings(const wxString& server, const wxString& extra = wxString())
    {
        wxString text = "[param]\nUpdateServer=" + server + "\n" + extra;
        wxFileName::Mkdir(wxFileName(UpdateSettingsFile()).GetPath(), 0700, wxPATH_MKDIR_FULL);
        std::ofstream(UpdateSettingsFile().utf8_str().data()) << text.utf8_str().data();
    }
    wxString StoredNotice() const
    {
        platform::ConfigStore store("Orvanta", "reelkeep10");
        return store.Read("param/LatestNotice", "(none)");
    }
    wxString ServerAddress() const { return m_server->Url("").BeforeLast('/'); }

    TempFolder m_tools{"tools"};
    TempFolder m_served{"served"};
    std::unique_ptr<StandInProgram> m_curl;
    std::unique_ptr<ScopedPathPrefix> m_path;
    std::unique_ptr<LoopbackHttp> m_server;
};

} // namespace

TEST_F(UpdateCheckTest, NoServerSetRunsNoCurlAtAll)
{
    frmMain* window = StartWindow();
    ChooseMenuItem(window, ID_MENUITEM_UPDATE);
    EXPECT_TRUE(m_curl->Runs().empty());
    EXPECT_THAT(shown, IsEmpty());
}

TEST_F(UpdateCheckTest, StartsSilentlyWhenTheServerIsDownOrSilent)
{
    // The stand-in goes on with a script that runs curl and notes each exit code.
    const wxString codes = m_tools.File("curl.codes");
    const wxString noting =
        m_tools.WriteFile("curl-noting",
                          "#!/bin/sh\n/usr/bin/curl \"$@\"\ncode=$?\necho $code >> '" +
                              std::string(codes.utf8_str().data()) + "'\nexit $code\n");
    ASSERT_EQ(::chmod(noting.utf8_str().data(), 0755), 0) << noting;
    m_curl = std::make_unique<StandInProgram>(m_tools.Path(), "curl", noting);

    // Nobody listens: curl fails at once.
    WriteUpdateSettings("http://127.0.0.1:9");
    StartWindow();
    ASSERT_EQ(m_curl->Runs().size(), 1u);
    CloseWindow();

    // A server that takes the connection and never answers: the first window waits for
    // curl's time limit only.
    TempFolder silent{"silent"};
    const wxString portFile = silent.File("port");
    wxArrayString argv;
    argv.Add("/usr/bin/python3");
    argv.Add("-c");
    argv.Add("import socket,sys,time\n"
             "s=socket.socket(); s.bind(('127.0.0.1',0)); s.listen(5)\n"
             "open(sys.argv[1],'w').write(str(s.getsockname()[1]))\n"
             "c=[]\n"
             "while True: c.append(s.accept())\n");
    argv.Add(portFile);
    platform::ChildProcess server;
    ASSERT_TRUE(server.Start(argv));
    ASSERT_TRUE(PumpUntil([&] { return !ReadFileBytes(portFile).empty(); }))
        << "the silent server never wrote its port into " << portFile;
    WriteUpdateSettings("http://127.0.0.1:" + wxString::FromUTF8(ReadFileBytes(portFile)));
    delete Config;
    Config = nullptr;

    // The check runs while the window is made, before it is shown.
    double seconds = 0;
    StartWindow([&](wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                    const wxSize& size, long style) {
        const auto started = std::chrono::steady_clock::now();
        frmMain* made = new frmMain(parent, id, caption, pos, size, style);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return made;
    });
    server.Kill();
    EXPECT_THAT(shown, IsEmpty());
    const std::vector<wxArrayString> runs = m_curl->Runs();
    ASSERT_EQ(runs.size(), 2u);
    const int limit = runs[1].Index("--max-time");
    ASSERT_NE(limit, wxNOT_FOUND) << wxJoin(runs[1], ' ');
    long maxSeconds = 0;
    runs[1][limit + 1].ToLong(&maxSeconds);
    EXPECT_LE(maxSeconds, 10);
    // curl's time limit ended it (its exit code 28), not an answer: the window waited
    // for that limit, and then for nothing more than a loaded machine takes to make it.
    const wxArrayString exits = wxSplit(wxString::FromUTF8(ReadFileBytes(codes)).Trim(), '\n');
    ASSERT_EQ(exits.size(), 2u) << ReadFileBytes(codes);
    EXPECT_EQ(exits[1], "28") << "curl's exit code";
    EXPECT_LT(seconds, maxSeconds + kEffectDeadlineMs / 1000.0)
        << "making the window took " << seconds << " s";
}

TEST_F(UpdateCheckTest, NewNoticeComesUpOnceAndIsStored)
{
    Serve(Description("10_0_0", "001", "0001"));
    WriteUpdateSettings(ServerAddress());
    wxTEST_DIALOG(StartWindow(), wxExpectModal<dlgUpdate>(wxID_CANCEL));
    EXPECT_EQ(StoredNotice(), "0001");
    const std::vector<wxArrayString> runs = m_curl->Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Last(),
              ServerAddress() + "/reelkeep/dl/reelkeep10-update/?app=reelkeep10&ver=10_0_0");

    // The next start knows the notice: no dialog.
    EXPECT_NO_DIALOG(RestartWindow());
    EXPECT_EQ(m_curl->Runs().size(), 2u);

    // "&Update" shows the dialog whatever is new; a newer notice it announces is kept in
    // memory only.
    Serve(Description("10_0_0", "001", "0002"));
    wxTEST_DIALOG(ChooseMenuItem(Window(), ID_MENUITEM_UPDATE),
                  wxExpectModal<dlgUpdate>(wxID_CANCEL));
    EXPECT_EQ(Window()->m_announced_notice, "0002");
    CloseWindow();
    EXPECT_EQ(StoredNotice(), "0001");
}

TEST_F(UpdateCheckTest, DialogAtStartOnlyWhenSomethingIsNew)
{
    struct Case {
        std::string xml;
        bool due;
        const char* what;
    } cases[] = {
        {Description("10_0_0", "001", ""), false, "same version and build, no notice"},
        {Description("010_0_0", "001", ""), true, "another version text"},
        {Description("10_0_0", "002", "0000"), true, "another build"},
        {Description("10_1_0", "002", "0001", "other"), false, "a description of another root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Serve(c.xml);
        WriteUpdateSettings(ServerAddress());
        if (c.due) {
            wxTEST_DIALOG(StartWindow(), wxExpectModal<dlgUpdate>(wxID_CANCEL));
        } else {
            EXPECT_NO_DIALOG(StartWindow());
        }
        EXPECT_THAT(shown, IsEmpty());
        CloseWindow();
        delete Config;
        Config = nullptr;
    }
}

TEST_F(UpdateCheckTest, NoCheckOnTheDayStoredAsLastUsed)
{
    Serve(Description("10_1_0", "002", "0009"));
    WriteUpdateSettings(ServerAddress(), "LastUsedDay=" + wxDateTime::Now().Format("%x") + "\n");
    EXPECT_NO_DIALOG(StartWindow());
    EXPECT_TRUE(m_curl->Runs().empty());
}

TEST_F(UpdateCheckTest, EveryAboutOpensAWindowOfItsOwn)
{
    frmMain* window = StartWindow();
    ChooseMenuItem(window, wxID_ABOUT);
    ChooseMenuItem(window, wxID_ABOUT);
    int shownAbout = 0;
    for (wxWindow* child : window->GetChildren())
        if (frmAbout* about = wxDynamicCast(child, frmAbout))
            shownAbout += about->IsShown() && about->GetId() == ID_FRMABOUT;
    EXPECT_EQ(shownAbout, 2);
}
