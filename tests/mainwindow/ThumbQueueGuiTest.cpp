// The thumbnail queue of the main window with the real Framepick, ffmpeg and mplayer on
// generated clips: the strips, the info file and command log, the placeholders, a tool
// that cannot start, Stop, runs that overlap, a chatty tool and a window that goes first.
#include "BrowserTabDataItem.h"
#include "BrowserTabDataManager.h"
#include "CatalogueFixture.h"
#include "ControlDrivers.h"
#include "CreateID128.h"
#include "CreateThumbProcess.h"
#include "DataRecordParser.h"
#include "DbAccessor.h"
#include "EventPump.h"
#include "FileNames.h"
#include "FilePath.h"
#include "MainWindowFixture.h"
#include "MediaFixtures.h"
#include "ProcessState.h"
#include "Screenshot.h"
#include "TempDir.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "ThumbLayout.h"
#include "Util.h"
#include "frmconfig.h"
#include "frmmain.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/dir.h>
#include <wx/dirctrl.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/htmllbox.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <gmock/gmock.h>

#include <csignal>
#include <ctime>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using ::testing::SizeIs;

namespace {

// The status bar of the window, recording every text it is given, so that a text that
// the next step replaces at once can still be seen.
class RecordingStatusBar : public wxStatusBar {
public:
    explicit RecordingStatusBar(wxWindow* parent) : wxStatusBar(parent, wxID_ANY) {}
    void DoUpdateStatusText(int number) override
    {
        texts.push_back(GetStatusText(number));
        wxStatusBar::DoUpdateStatusText(number);
    }
    bool Showed(const wxString& text) const
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    bool ShowedStart(const wxString& start) const
    {
        for (const wxString& t : texts)
            if (t.StartsWith(start))
                return true;
        return false;
    }
    // Every text so far, for a failure message.
    std::string Texts() const
    {
        std::string all;
        for (const wxString& t : texts)
            all += "\"" + std::string(t.utf8_str().data()) + "\" ";
        return all.empty() ? "no text" : all;
    }
    std::vector<wxString> texts;
};

// Programs that a tool started, held where they are (stopped with SIGSTOP): they never
// end by themselves, so only a kill ends them, and the tool waits for them meanwhile.
// Thaw lets them go on; any still there when the hold goes (a test that failed half-way)
// are killed.
class HeldPrograms {
public:
    HeldPrograms() = default;
    HeldPrograms(const HeldPrograms&) = delete;
    HeldPrograms& operator=(const HeldPrograms&) = delete;
    ~HeldPrograms()
    {
        for (const SystemProcess& p : SystemProcesses())
            for (const SystemProcess& held : m_held)
                if (p.pid == held.pid && p.name == held.name)
                    ::kill(static_cast<pid_t>(p.pid), SIGKILL);
    }

    // Stops the processes and waits until each has stopped or ended; keeps those that
    // stopped and returns their ids (none when all had ended already).
    std::vector<long> Hold(const std::vector<SystemProcess>& programs)
    {
        for (const SystemProcess& p : programs)
            ::kill(static_cast<pid_t>(p.pid), SIGSTOP);
        auto settled = [&] {
            for (const SystemProcess& p : programs)
                if (StateOfRunningProcess(p.pid) != 0 && StateOfRunningProcess(p.pid) != 'T')
                    return false;
            return true;
        };
        EXPECT_TRUE(PumpUntil(settled)) << "a program does not stop";
        std::vector<long> pids;
        for (const SystemProcess& p : programs) {
            if (StateOfRunningProcess(p.pid) == 'T') {
                m_held.push_back(p);
                pids.push_back(p.pid);
            }
        }
        return pids;
    }
    void Thaw() const
    {
        for (const SystemProcess& p : m_held)
            ::kill(static_cast<pid_t>(p.pid), SIGCONT);
    }

private:
    std::vector<SystemProcess> m_held;
};

wxString Fingerprint(const wxString& path)
{
    unsigned char bytes[16];
    uint64_t size = 0;
    return CreateID128::CreateID(path, bytes, 16, &size);
}

std::string Bytes(const wxString& text) { return std::string(text.utf8_str().data()); }

// The file's inode: a file deleted and made again gets another one.
ino_t Inode(const wxString& path)
{
    struct stat info;
    return ::stat(path.utf8_str().data(), &info) == 0 ? info.st_ino : 0;
}

class ThumbQueueTest : public MainWindowTest {
protected:
    // The new-file timer never ticks: the test registers the files itself. Its first
    // tick, in a profile without watch folders, would choose "all folders" and make the
    // album of the videos folder in the middle of the test.
    ThumbQueueTest() { runNewFileTimer = false; }

    // The window with the 80x60x7 style and a status bar that records.
    frmMain* Start()
    {
        frmMain* window = StartWindow();
        ThumbStyle style;
        style.width = 80;
        style.height = 60;
        style.number = 7;
        style.text_width = 300;
        DataRecordParser::m_style_movie = style;
        wxStatusBar* old = window->m_status_bar;
        m_status = new RecordingStatusBar(window);
        window->SetStatusBar(m_status);
        window->m_status_bar = m_status;
        old->Destroy();
        return window;
    }

    // A watch folder of the catalogue, as registration leaves it.
    wxString WatchFolder(const wxString& name)
    {
        const wxString folder = AddSep(Videos() + "/" + name);
        wxMkdir(folder);
        auto* rec = new WatchRec;
        rec->m_dir = folder;
        rec->m_auto = rec->m_watch = "1";
        rec->m_sub = "0";
        EXPECT_EQ(Window()->m_db->InsertIntoWatchRec(*rec), 0);
        Window()->m_watch_list.Append(rec);
        return folder;
    }

    // A catalogued clip of seconds length in folder; returns its path. Each clip of a
    // test has a size of its own, and so a fingerprint of its own.
    wxString Clip(const wxString& folder, const wxString& name, int seconds = 3)
    {
        ClipOptions options;
        options.seconds = seconds;
        options.width = 160 + 16 * m_clips++;
        options.height = 120;
        const wxString path = folder + name;
        EXPECT_TRUE(MakeClip(path, options)) << name;
        Catalogue(path, wxString::Format("%d", seconds));
        return path;
    }

    void Catalogue(const wxString& path, const wxString& length)
    {
        EXPECT_EQ(Window()->m_db->InsertIntoMovieRec(MakeMovieRec(
                      path, Fingerprint(path), length,
                      wxString::Format(
                          "%lld", static_cast<long long>(wxFileName::GetSize(path).GetValue())))),
                  0)
            << path;
    }

    // Starts the queue of one watch folder (all with an empty text), as registration does.
    void StartQueue(const wxString& folder)
    {
        Window()->m_stop_requested = false;
        Window()->DisableGUIforProcessRunning(true);
        Window()->CreateThumbStart("", folder);
    }

    // Runs the event loop until the queue is done: "Completed", or another end text.
    // Real ffmpeg and mplayer runs on a loaded machine get twice the usual deadline.
    ::testing::AssertionResult WaitForEnd(int timeoutMs = 2 * kEffectDeadlineMs)
    {
        frmMain* window = Window();
        if (PumpUntil(
                [window] {
                    return !window->m_current_item && window->m_running_procs.empty() &&
                        !window->m_thumb_gate.ProcessAlive();
                },
                timeoutMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << "the run still goes on after " << timeoutMs << " ms: status \"" << StatusText()
            << "\", " << window->m_running_procs.size() << " snapshot processes, "
            << (window->m_current_item
                    ? "job of " + (*window->m_current_item->GetData())[MovieRec::MOVIE_PATH]
                    : wxString("no job"))
            << ", title \"" << window->GetTitle() << "\"";
    }

    // Lets the clock run on until the next job end redraws the album: the queue redraws
    // when more than 3 whole seconds of the clock have passed since its last redraw, and
    // every redraw so far was before now.
    void WaitUntilRedrawIsDue()
    {
        const std::time_t now = std::time(nullptr);
        ASSERT_TRUE(PumpUntil([now] { return std::time(nullptr) - now > 3; }));
    }

    wxString Image(const wxString& path, int k)
    {
        return ThumbLayout::ImagePath(Window()->m_frm_config->GetThumbDir(),
                                      DataRecordParser::m_style_movie, Fingerprint(path), k);
    }

    wxString StatusText() const { return m_status->GetStatusText(); }

    // Makes a program folder of its own the window's: error.jpg and, when given, a
    // stand-in cores/Framepick script. Returns the folder.
    wxString UseProgramFolder(const std::string& tool)
    {
        m_program = std::make_unique<TempFolder>("program folder");
        wxCopyFile(ProgramDir() + "/error.jpg", m_program->File("error.jpg"));
        if (!tool.empty()) {
            const wxString script = m_program->WriteFile("cores/Framepick", tool);
            EXPECT_EQ(::chmod(script.fn_str(), 0755), 0);
        }
        Window()->m_startup_dir = m_program->Path();
        return m_program->Path();
    }

    // A queue of one clip for a stand-in tool; returns the clip.
    wxString RunStandIn(const std::string& tool)
    {
        const wxString clip = Clip(WatchFolder("stand-in"), "a.mp4");
        UseProgramFolder(tool);
        StartQueue(wxEmptyString);
        return clip;
    }

    // Waits until the running tool has started a program of one of the names and holds
    // it there. Returns the tool's and the held programs' ids.
    std::vector<long> HoldToolsOf(long tool, std::initializer_list<const char*> names,
                                  HeldPrograms* hold)
    {
        std::vector<long> pids{tool};
        auto programs = [&] {
            std::vector<SystemProcess> found;
            for (const SystemProcess& p : Descendants(tool))
                for (const char* name : names)
                    if (p.name == name)
                        found.push_back(p);
            return found;
        };
        // A program that ends before it could be held (a short first run) is no hold:
        // the next one is looked for.
        auto holdOne = [&] {
            const std::vector<SystemProcess> found = programs();
            if (found.empty())
                return false;
            const std::vector<long> held = hold->Hold(found);
            pids.insert(pids.end(), held.begin(), held.end());
            return !held.empty();
        };
        if (!PumpUntil(holdOne)) {
            std::string below;
            for (const SystemProcess& p : Descendants(tool))
                below += p.name + " ";
            ADD_FAILURE() << "the tool (" << tool
                          << ") ran none of the programs to hold; below it: "
                          << (below.empty() ? std::string("nothing") : below);
        }
        return pids;
    }

    // count catalogued movies of the folder whose last images exist already.
    void CatalogueDoneMovies(const wxString& folder, int count)
    {
        for (int i = 0; i < count; ++i) {
            const wxString path = folder + wxString::Format("movie %02d.mp4", i);
            std::ofstream(path.utf8_str().data()) << "movie " << i << std::string(3000, '.');
            Catalogue(path, "60");
            wxFileName::Mkdir(wxFileName(Image(path, 7)).GetPath(), 0755, wxPATH_MKDIR_FULL);
            std::ofstream(Image(path, 7).utf8_str().data()) << "made earlier";
        }
    }

    // Shows the folder's album, as a click on it in the folder tree does.
    void ShowAlbum(const wxString& folder)
    {
        Window()->m_dir_ctrl->SetPath(folder);
        EXPECT_TRUE(PumpUntilSettled()) << "the album of " << folder << " never settled";
    }

    wxSimpleHtmlListBox* AlbumPage()
    {
        return wxDynamicCast(Window()->m_notebook->GetCurrentPage(), wxSimpleHtmlListBox);
    }

    // Shows the folder's album and selects the movie's row, as clicks do.
    void SelectMovie(const wxString& folder, const wxString& path)
    {
        ShowAlbum(folder);
        frmMain* window = Window();
        BrowserTabDataItem* item = window->m_tab_manager->GetBrowserTabDataItem(
            window->m_tab_manager->GetActiveBrowserTabId());
        wxSimpleHtmlListBox* page = AlbumPage();
        ASSERT_TRUE(item && page) << "no album page for " << folder << ": the tree shows \""
                                  << window->m_dir_ctrl->GetPath() << "\", the album tab \""
                                  << window->m_tab_manager->GetActiveBrowerTabFolderName() << "\", "
                                  << window->m_notebook->GetPageCount()
                                  << " pages, sub folder choice "
                                  << window->m_subfolder_choice->GetSelection();
        const wxArrayString& paths = *item->GetMoviePathStrings();
        const int row = paths.Index(path);
        ASSERT_NE(row, wxNOT_FOUND) << path << " is no row of the page of " << item->GetFolderPath()
                                    << ", whose rows are \"" << wxJoin(paths, '|') << "\"";
        SelectListRow(page, row);
        ASSERT_TRUE(PumpUntilSettled());
        ASSERT_EQ(window->GetSelectedMoviePath(), path)
            << "row " << row << " chosen on the page of " << item->GetFolderPath() << ", row "
            << page->GetSelection() << " selected";
    }

    // The command line that the last job logged, without its line end.
    wxString LoggedCommand()
    {
        const std::string log = ReadFileBytes(TempDir() + "CommandLog.txt");
        return wxString::FromUTF8(log.substr(0, log.size() < 2 ? 0 : log.size() - 2).c_str());
    }

    RecordingStatusBar* m_status = nullptr;
    std::unique_ptr<TempFolder> m_program;
    int m_clips = 0;
    // What size handlers bound to the window record: kept here, as the window may
    // outlive the test's own variables until the fixture closes it.
    std::vector<int> m_layouts;
    bool m_closed = false;
};

} // namespace

TEST_F(ThumbQueueTest, ThreeClipsGetTheirStripsAndTheFilesOfTheLastRun)
{
    frmMain* window = Start();
    const wxString folder = WatchFolder("clips");
    const wxString clips[] = {Clip(folder, "one.mp4"), Clip(folder, "two clip.avi"),
                              Clip(folder, wxString::FromUTF8("zz drei \"Ü\" 100%.mkv"))};
    window->m_sort_key = SortMovie::SORT_FILEPATH_A;
    // The album is shown while its strips are made: the end lays it out with them.
    ShowAlbum(folder);
    StartQueue(folder);
    ASSERT_TRUE(WaitForEnd());

    EXPECT_EQ(StatusText(), "Completed");
    EXPECT_TRUE(SaveScreenshot(window, "thumbnail-queue-completed"));
    const wxString thum = window->m_frm_config->GetThumbDir();
    for (const wxString& clip : clips) {
        const wxString fp = Fingerprint(clip);
        for (int k = 1; k <= 7; ++k) {
            const wxString image =
                wxString::Format("%s/80x60x7/%s/%s_%02d.jpg", thum, fp.Left(2), fp, k);
            EXPECT_TRUE(wxFileExists(image)) << image;
            EXPECT_FALSE(IsSameFile(image, ProgramDir() + "/error.jpg")) << image;
        }
        int width = 0, height = 0;
        EXPECT_TRUE(ImageSize(Image(clip, 7), &width, &height)) << clip;
        EXPECT_EQ(wxSize(width, height), wxSize(80, 60)) << clip;
    }
    EXPECT_TRUE(m_status->ShowedStart("Create a " + clips[0] + "'s thumbnail image. ("))
        << m_status->Texts();

    // The info file and the command log describe the last job started.
    const wxString temp = TempDir();
    const std::string info = ReadFileBytes(temp + "_info.Clipfolio.utf8.txt");
    const wxString last = clips[2];
    const wxString fp = Fingerprint(last);
    const wxString out = thum + "/80x60x7/" + fp.Left(2);
    EXPECT_EQ(info, Bytes(out) + "\r\n" + Bytes(last) + "\r\n");
    EXPECT_EQ(ReadFileBytes(temp + "CommandLog.txt"),
              Bytes("\"" + ProgramDir() +
                    "/cores/Framepick\" -a Clipfolio.app -m 0 -d 3 -c 7 "
                    "-s 80x60 -o \"" +
                    out + "\" -i " + fp + " \"" + last + "\"") +
                  "\r\n");

    // A second run finds every strip complete and starts no Framepick.
    wxRemoveFile(temp + "CommandLog.txt");
    m_status->texts.clear();
    StartQueue(folder);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(StatusText(), "Completed");
    EXPECT_FALSE(wxFileExists(temp + "CommandLog.txt")) << LoggedCommand();
    EXPECT_FALSE(m_status->ShowedStart("Create a ")) << m_status->Texts();
}

TEST_F(ThumbQueueTest, AFileFramepickCannotReadGetsSevenPlaceholders)
{
    Start();
    const wxString folder = WatchFolder("broken");
    const wxString garbage = folder + "garbage.mp4";
    std::ofstream(garbage.utf8_str().data()) << std::string(20000, 'g');
    Catalogue(garbage, "-1");
    const wxString good = Clip(folder, "zz good.mp4");

    StartQueue(folder);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(m_status->Showed(garbage + "'s thumbnail image create failed."))
        << m_status->Texts();
    EXPECT_EQ(StatusText(), "Completed");
    for (int k = 1; k <= 7; ++k) {
        EXPECT_TRUE(IsSameFile(Image(garbage, k), ProgramDir() + "/error.jpg"))
            << Image(garbage, k);
        EXPECT_FALSE(IsSameFile(Image(good, k), ProgramDir() + "/error.jpg")) << Image(good, k);
    }
    // From now on the broken file counts as done.
    wxRemoveFile(TempDir() + "CommandLog.txt");
    StartQueue(folder);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_FALSE(wxFileExists(TempDir() + "CommandLog.txt")) << LoggedCommand();
}

TEST_F(ThumbQueueTest, MissingFramepickEndsTheRun)
{
    frmMain* window = Start();
    const wxString folder = WatchFolder("clips");
    const wxString clip = Clip(folder, "one.mp4");
    Clip(folder, "two.mp4");
    const wxString program = UseProgramFolder("");

    StartQueue(folder);
    ASSERT_TRUE(WaitForEnd());
    const std::string log = ReadFileBytes(TempDir() + "CommandLog.txt");
    ASSERT_FALSE(log.empty());
    const wxString command = wxString::FromUTF8(log.substr(0, log.size() - 2).c_str());
    EXPECT_TRUE(command.StartsWith("\"" + program + "/cores/Framepick.exe\" -a ")) << command;
    EXPECT_EQ(StatusText(), "Execution of '" + command + "' failed.");
    EXPECT_EQ(window->m_thumb_queue.GetCount(), 0u);
    EXPECT_FALSE(window->m_stop_button->IsEnabled());
    EXPECT_TRUE(window->m_update_button->IsEnabled());
    // No placeholder for a run that never ran.
    EXPECT_FALSE(wxFileExists(Image(clip, 7))) << Image(clip, 7);

    // A later run can start.
    window->m_startup_dir = ProgramDir();
    StartQueue(folder);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(StatusText(), "Completed");
    EXPECT_TRUE(wxFileExists(Image(clip, 7))) << Image(clip, 7);
}

// A name that is not UTF-8 went into the info file in its own bytes, which Framepick read
// as another name: all seven images were placeholders, and the file list named no file.
TEST_F(ThumbQueueTest, ANameThatIsNotUtf8GetsItsStripAndItsOwnBytesInTheFileList)
{
    platform::UseFileNameConversion(); // the window's reading of file names
    frmMain* window = Start();
    const wxString folder = WatchFolder("latin");
    const wxString clip = Clip(folder, platform::FileNameText("\xe9t\xe9.avi"));
    ASSERT_TRUE(wxFileExists(clip)) << clip;

    StartQueue(folder);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(StatusText(), "Completed") << m_status->Texts();
    for (int k = 1; k <= 7; ++k) {
        EXPECT_TRUE(wxFileExists(Image(clip, k))) << Image(clip, k);
        EXPECT_FALSE(IsSameFile(Image(clip, k), ProgramDir() + "/error.jpg")) << Image(clip, k);
    }
    const std::string info = ReadFileBytes(TempDir() + "_info.Clipfolio.utf8.txt");
    EXPECT_NE(info.find("/\xe9t\xe9.avi\r\n"), std::string::npos) << info;

    ShowAlbum(folder);
    const std::string list =
        ReadFileBytes(window->m_frm_config->GetSettingInfoDir() + "/files-utf8.txt");
    EXPECT_EQ(list, platform::FileNameBytes(clip) + "\r\n");
    EXPECT_NE(list.find("/\xe9t\xe9.avi\r\n"), std::string::npos) << list;
}

// A missing ffmpeg or mplayer gave "unknown length" and "no thumbnail" marks, and the run
// ended in "Completed": nothing named the program.
TEST_F(ThumbQueueTest, AMissingToolIsNamedWhenTheRunEnds)
{
    frmMain* window = Start();
    const wxString folder = WatchFolder("clips");
    const wxString clip = Clip(folder, "one.mp4");
    for (const char* missing : {"mplayer", "ffmpeg"}) {
        SCOPED_TRACE(missing);
        // A program folder with Framepick and every tool but the missing one, and a PATH
        // that holds none of them.
        UseProgramFolder("");
        m_program->MakeDir("cores");
        ASSERT_TRUE(
            wxCopyFile(ProgramDir() + "/cores/Framepick", m_program->File("cores/Framepick")));
        ASSERT_EQ(::chmod(m_program->File("cores/Framepick").fn_str(), 0755), 0);
        ASSERT_TRUE(wxCopyFile(ProgramDir() + "/cores/Framepick-images.so",
                               m_program->File("cores/Framepick-images.so")));
        for (const char* tool : {"ffmpeg", "mplayer"}) {
            if (wxString(tool) == missing)
                continue;
            const std::string target = std::string(ProgramDir().fn_str()) + "/cores/" + tool;
            ASSERT_EQ(
                ::symlink(target.c_str(), m_program->File(wxString("cores/") + tool).fn_str()), 0);
        }
        const wxString noTools = m_program->MakeDir("empty bin");
        wxString path;
        wxGetEnv("PATH", &path);
        wxSetEnv("PATH", noTools);
        for (int k = 1; k <= 7; ++k)
            wxRemoveFile(Image(clip, k));
        m_status->texts.clear();
        StartQueue(folder);
        const bool ended = WaitForEnd();
        wxSetEnv("PATH", path);
        ASSERT_TRUE(ended);

        const wxString named = wxString(missing) + " was not found: looked for " +
            m_program->Path() + "/cores/" + missing + " and on PATH.";
        EXPECT_EQ(StatusText(), named) << m_status->Texts();
        if (wxString(missing) == "mplayer") {
            EXPECT_TRUE(m_status->Showed(clip + "'s thumbnail image create failed. " + named))
                << m_status->Texts();
            EXPECT_TRUE(IsSameFile(Image(clip, 7), ProgramDir() + "/error.jpg"));
        }
    }
    // With its tools the next run ends as it always did.
    window->m_startup_dir = ProgramDir();
    for (int k = 1; k <= 7; ++k)
        wxRemoveFile(Image(clip, k));
    StartQueue(folder);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(StatusText(), "Completed");
}

TEST_F(ThumbQueueTest, StopKillsFramepickWithItsToolsAndLeavesNoPlaceholder)
{
    frmMain* window = Start();
    const wxString folder = WatchFolder("long");
    const wxString clip = Clip(folder, "long.mp4", 120);
    window->m_snap_method = 10; // the ffmpeg series takes seconds on this clip

    StartQueue(folder);
    const long tool = window->m_tool_pid;
    ASSERT_FALSE(window->m_running_procs.empty());
    ASSERT_GT(tool, 0);
    // Framepick's ffmpeg is held where it is: it cannot run out, and Framepick waits.
    HeldPrograms hold;
    const std::vector<long> pids = HoldToolsOf(tool, {"ffmpeg", "mplayer"}, &hold);
    ASSERT_GT(pids.size(), 1u);
    EXPECT_TRUE(window->m_stop_button->IsEnabled());
    m_status->texts.clear();
    ClickButton(window, ID_BUTTON_STOP);
    ASSERT_TRUE(WaitForEnd());
    // Killed, not left to run out: held, nothing but a kill ends them.
    EXPECT_TRUE(PumpUntil([&] { return !AnyProcessAlive(pids); }))
        << "still running: " << RunningProcessesText(pids);

    EXPECT_EQ(StatusText(), "");
    EXPECT_FALSE(m_status->ShowedStart(clip + "'s thumbnail image create failed."))
        << m_status->Texts();
    EXPECT_FALSE(wxFileExists(Image(clip, 7))) << Image(clip, 7);
    EXPECT_FALSE(window->m_stop_button->IsEnabled());
    EXPECT_TRUE(window->m_thumb_queue.IsEmpty() || !window->m_current_item)
        << window->m_thumb_queue.GetCount() << " movies queued, and a job is current";
}

// A child that writes nothing (no broken pipe ends it) goes with the tool.
TEST_F(ThumbQueueTest, StopReachesTheProgramsTheToolStarted)
{
    frmMain* window = Start();
    RunStandIn("#!/bin/sh\nsleep 30 &\nwait\n");
    // Held, the child never ends by itself: only the kill of the tool's group ends it.
    HeldPrograms hold;
    const std::vector<long> pids = HoldToolsOf(window->m_tool_pid, {"sleep"}, &hold);
    ASSERT_GT(pids.size(), 1u);
    ClickButton(window, ID_BUTTON_STOP);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(PumpUntil([&] { return !AnyProcessAlive(pids); }))
        << "still running: " << RunningProcessesText(pids);
}

// Regression: a run asked for while a snapshot process runs started a second Framepick
// and let the first one's end move the new queue.
TEST_F(ThumbQueueTest, ARegistrationDuringAJobNeverRunsTwoFramepicks)
{
    frmMain* window = Start();
    const wxString folder = WatchFolder("clips");
    // The first job takes seconds: the ffmpeg series on a longer clip.
    const wxString clips[] = {Clip(folder, "a.mp4", 60), Clip(folder, "b.mp4"),
                              Clip(folder, "c.mp4")};
    window->m_snap_method = 10;
    window->m_sort_key = SortMovie::SORT_FILEPATH_A;

    // Sampled by a timer, so that the registration's own event loops are watched too.
    // Each sample arms the next one: a repeating timer whose handler (a walk of /proc)
    // takes longer than its interval on a loaded machine would starve the posted events.
    size_t most = 0;
    int mostSystem = 0;
    bool secondRunSeen = false, firstJobAliveThen = false;
    wxEvtHandler sampler;
    wxTimer sampling(&sampler);
    sampler.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        most = std::max(most, window->m_running_procs.size());
        mostSystem = std::max(mostSystem, static_cast<int>(ChildrenNamed("Framepick").size()));
        if (!secondRunSeen && window->m_thumb_gate.CurrentRun() > 1) {
            secondRunSeen = true;
            for (CreateThumbProcess* process : window->m_running_procs)
                firstJobAliveThen = firstJobAliveThen || process->Ticket().run == 1;
        }
        sampling.StartOnce(5);
    });
    sampling.StartOnce(5);

    StartQueue(folder);
    ASSERT_FALSE(window->m_running_procs.empty());
    // The first job's ffmpeg is held until the second run has begun, so that the
    // registration comes while the job runs however slow the machine is.
    HeldPrograms hold;
    ASSERT_GT(HoldToolsOf(window->m_tool_pid, {"ffmpeg"}, &hold).size(), 1u);
    // The watch-folder window's command: register all watch folders and make thumbnails.
    wxCommandEvent command(wxEVT_MENU, ID_FRMWATCHFOLDERS_UPDATE_CHECK);
    window->GetEventHandler()->AddPendingEvent(command);
    ASSERT_TRUE(PumpUntil([&] { return secondRunSeen; }))
        << "run " << window->m_thumb_gate.CurrentRun() << ", status \"" << StatusText() << "\"";
    EXPECT_TRUE(firstJobAliveThen) << "the first job ended before the second run began";
    hold.Thaw();
    ASSERT_TRUE(WaitForEnd());
    sampling.Stop();

    EXPECT_EQ(most, 1u);
    EXPECT_EQ(mostSystem, 1);
    EXPECT_EQ(StatusText(), "Completed");
    for (const wxString& clip : clips)
        for (int k = 1; k <= 7; ++k)
            EXPECT_FALSE(IsSameFile(Image(clip, k), ProgramDir() + "/error.jpg")) << Image(clip, k);
}

// Movies whose strips exist cost no process; the progress shows at every tenth job.
TEST_F(ThumbQueueTest, CompleteStripsAreSkippedAndEmptyRunsEnd)
{
    frmMain* window = Start();
    // No watch folder at all.
    StartQueue("");
    EXPECT_EQ(StatusText(), "Cancel");
    EXPECT_FALSE(window->m_stop_button->IsEnabled());

    // A watch folder without movies.
    const wxString folder = WatchFolder("done");
    StartQueue(folder);
    EXPECT_EQ(StatusText(), "Completed");
    EXPECT_FALSE(window->m_stop_button->IsEnabled());

    CatalogueDoneMovies(folder, 12);
    // The album of the folder is shown; every sash move lays it out again. (The widths
    // are kept by the fixture, which outlives the window.)
    ShowAlbum(folder);
    wxWindow* albumSide = window->m_splitter1->GetWindow2();
    albumSide->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        m_layouts.push_back(event.GetSize().GetWidth());
        event.Skip();
    });
    WaitUntilRedrawIsDue();
    ASSERT_TRUE(PumpUntilSettled());
    m_layouts.clear();
    const std::time_t began = std::time(nullptr);
    StartQueue(folder);
    EXPECT_TRUE(window->m_stop_button->IsEnabled()); // one posted command per job
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(StatusText(), "Completed");
    // One redraw at the first job end (the others follow within 3 seconds), then the
    // end's move to the right and back.
    EXPECT_THAT(m_layouts, SizeIs(3)) << "the album side's widths; the run took "
                                      << std::time(nullptr) - began << " s of the clock";
    EXPECT_TRUE(m_status->Showed("Checking... 10/12")) << m_status->Texts();
    EXPECT_FALSE(m_status->Showed("Checking... 9/12")) << m_status->Texts();
    EXPECT_FALSE(m_status->ShowedStart("Create a ")) << m_status->Texts();
    EXPECT_FALSE(wxFileExists(TempDir() + "CommandLog.txt")) << LoggedCommand();
    EXPECT_FALSE(window->m_stop_button->IsEnabled());

    // Stop between two jobs: the next job start ends the run.
    StartQueue(folder);
    ASSERT_TRUE(window->m_current_item); // the first job has ended, the next is posted
    ClickButton(window, ID_BUTTON_STOP);
    ASSERT_TRUE(WaitForEnd());
    // The posted job start is what ends the run.
    EXPECT_TRUE(PumpUntil([window] { return window->m_thumb_queue.IsEmpty(); }))
        << window->m_thumb_queue.GetCount() << " movies still queued, status \"" << StatusText()
        << "\"";
    EXPECT_EQ(StatusText(), "");
    EXPECT_FALSE(window->m_stop_button->IsEnabled());
}

// Regression: a window closed while a job end redrew its album (the redraw lets events
// run, and the window goes in them) was used after it had been deleted.
TEST_F(ThumbQueueTest, AWindowClosedWhileAJobEndRedrawsIsLeftAlone)
{
    frmMain* window = Start();
    const wxString folder = WatchFolder("closing");
    CatalogueDoneMovies(folder, 3);
    ShowAlbum(folder);
    WaitUntilRedrawIsDue(); // the next job end redraws
    ASSERT_TRUE(PumpUntilSettled());
    window->m_splitter1->GetWindow2()->Bind(wxEVT_SIZE, [this, window](wxSizeEvent& event) {
        event.Skip();
        if (!m_closed && window->m_current_item) {
            m_closed = true;
            window->Close(true);
        }
    });
    StartQueue(folder);
    EXPECT_TRUE(PumpUntil([this] { return !Window(); }))
        << "the window stays, status \"" << StatusText() << "\"";
    EXPECT_TRUE(m_closed) << "no redraw came while a job was current";
}

TEST_F(ThumbQueueTest, AToolThatWritesMegabytesFinishes)
{
    Start();
    // 5 MB on each stream, the last bytes without a line end.
    const wxString clip = RunStandIn("#!/bin/sh\nhead -c 5000000 /dev/zero | tr '\\0' 'x'\n"
                                     "head -c 5000000 /dev/zero | tr '\\0' 'y' >&2\n");
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(StatusText(), "Completed");
    EXPECT_TRUE(m_status->Showed(clip + "'s thumbnail image create failed.")) << m_status->Texts();
    EXPECT_TRUE(IsSameFile(Image(clip, 7), m_program->File("error.jpg"))) << Image(clip, 7);
}

TEST_F(ThumbQueueTest, AWindowClosedDuringARunLetsTheToolEndLater)
{
    frmMain* window = Start();
    // The tool runs until the test lets it end.
    TempFolder gate{"gate"};
    const wxString go = gate.File("go");
    RunStandIn("#!/bin/sh\nwhile [ ! -e '" + Bytes(go) + "' ]; do sleep 0.05; done\necho done\n");
    const long tool = window->m_tool_pid;
    ASSERT_GT(tool, 0);
    ASSERT_EQ(window->m_running_procs.size(), 1u);
    const wxWeakRef<CreateThumbProcess> process(window->m_running_procs.front());
    CloseWindow();
    EXPECT_TRUE(AnyProcessAlive({tool})) << "the tool ended with the window";
    // The tool ends after the window has gone; its end reaches nobody, and the process
    // object goes with it.
    std::ofstream(go.utf8_str().data()) << "go";
    EXPECT_TRUE(PumpUntil([tool] { return !AnyProcessAlive({tool}); })) << "the tool still runs";
    EXPECT_TRUE(PumpUntil([&process] { return !process; })) << "its end never came";
}

TEST_F(ThumbQueueTest, ReCreationWithoutAMovieOnlySaysSo)
{
    frmMain* window = Start();
    ChooseMenuItem(window, ID_MENUITEM_RECREATE_THUMBNAIL2);
    ASSERT_THAT(shown, SizeIs(1));
    EXPECT_EQ(shown[0].message, "Select one of media files.");
    EXPECT_EQ(shown[0].caption, "Message");
    EXPECT_TRUE(shown[0].style & wxICON_EXCLAMATION);
    EXPECT_EQ(window->m_snap_method, 10); // kept for the later runs
    EXPECT_FALSE(window->m_stop_button->IsEnabled());

    // A selected movie whose file has gone.
    const wxString folder = WatchFolder("gone");
    const wxString gone = folder + "gone.mp4";
    std::ofstream(gone.utf8_str().data()) << "movie";
    Catalogue(gone, "60");
    ASSERT_NO_FATAL_FAILURE(SelectMovie(folder, gone));
    wxRemoveFile(gone);
    wxRemoveFile(TempDir() + "CommandLog.txt");
    ChooseMenuItem(window, ID_MENUITEM_RECREATE_THUMBNAIL);
    ASSERT_THAT(shown, SizeIs(2));
    EXPECT_EQ(shown[1].message, "File not exist.");
    EXPECT_EQ(shown[1].caption, "Error");
    EXPECT_TRUE(shown[1].style & wxICON_ERROR);
    EXPECT_EQ(window->m_snap_method, 0);
    EXPECT_FALSE(window->m_stop_button->IsEnabled());
    // Whatever the command queued has been handled: no job has started.
    ASSERT_TRUE(PumpUntilSettled());
    EXPECT_FALSE(wxFileExists(TempDir() + "CommandLog.txt")) << LoggedCommand();
    EXPECT_EQ(window->m_tool_pid, 0);
}

// Regression: the images of the first row that the selected path begins (a longer file
// name) were deleted in place of the selected movie's.
TEST_F(ThumbQueueTest, ReCreationRemakesTheSelectedStripWithTheMethodChosen)
{
    frmMain* window = Start();
    const wxString folder = WatchFolder("recreate");
    const wxString movie = Clip(folder, "a.mp4");
    // A copy has the same fingerprint: the two rows share one strip.
    const wxString twin = folder + "b.mp4";
    ASSERT_TRUE(wxCopyFile(movie, twin));
    Catalogue(twin, "3");
    ASSERT_EQ(Fingerprint(twin), Fingerprint(movie));
    const wxString longer = Clip(folder, "a.mp4 longer.mp4");
    window->m_sort_key = SortMovie::SORT_FILEPATH_D; // the longer name's row comes first
    StartQueue(folder);
    ASSERT_TRUE(WaitForEnd());
    const ino_t longerImage = Inode(Image(longer, 7));
    ASSERT_NE(longerImage, 0u);

    ASSERT_NO_FATAL_FAILURE(SelectMovie(folder, movie));
    ChooseMenuItem(window, ID_MENUITEM_RECREATE_THUMBNAIL2);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(StatusText(), "Completed");
    EXPECT_TRUE(LoggedCommand().Contains(" -m 10 -d 3 ")) << LoggedCommand();
    EXPECT_TRUE(LoggedCommand().Contains(" -i " + Fingerprint(movie) + " ")) << LoggedCommand();
    for (const wxString& path : {movie, twin})
        for (int k = 1; k <= 7; ++k) {
            EXPECT_TRUE(wxFileExists(Image(path, k))) << Image(path, k);
            EXPECT_FALSE(IsSameFile(Image(path, k), ProgramDir() + "/error.jpg")) << Image(path, k);
        }
    EXPECT_EQ(Inode(Image(longer, 7)), longerImage);

    // The method stays for later runs ...
    wxRemoveFile(Image(longer, 7));
    StartQueue(folder);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(LoggedCommand().Contains(" -m 10 ")) << LoggedCommand();
    EXPECT_TRUE(LoggedCommand().Contains(" -i " + Fingerprint(longer) + " ")) << LoggedCommand();

    // ... until the first re-creation goes back to method 0.
    ASSERT_NO_FATAL_FAILURE(SelectMovie(folder, twin));
    ChooseMenuItem(window, ID_MENUITEM_RECREATE_THUMBNAIL);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(StatusText(), "Completed");
    EXPECT_TRUE(LoggedCommand().Contains(" -m 0 -d 3 ")) << LoggedCommand();
    EXPECT_TRUE(wxFileExists(Image(movie, 7))) << Image(movie, 7);
}

// Only a fingerprint of 32 hexadecimal digits names images: a row whose text is the
// start of another movie's fingerprint deletes none of that movie's images.
TEST_F(ThumbQueueTest, ReCreationOfARowWithoutARealFingerprintDeletesNoImage)
{
    frmMain* window = Start();
    const wxString folder = WatchFolder("odd");
    const wxString movie = Clip(folder, "movie.mp4");
    const wxString odd = folder + "odd.mp4";
    std::ofstream(odd.utf8_str().data()) << std::string(5000, 'o');
    ASSERT_EQ(window->m_db->InsertIntoMovieRec(
                  MakeMovieRec(odd, Fingerprint(movie).Left(2), "60", "5000")),
              0);
    StartQueue(folder);
    ASSERT_TRUE(WaitForEnd());
    const ino_t image = Inode(Image(movie, 1));
    ASSERT_NE(image, 0u);

    ASSERT_NO_FATAL_FAILURE(SelectMovie(folder, odd));
    ChooseMenuItem(window, ID_MENUITEM_RECREATE_THUMBNAIL);
    ASSERT_TRUE(WaitForEnd());
    for (int k = 1; k <= 7; ++k)
        EXPECT_TRUE(wxFileExists(Image(movie, k))) << Image(movie, k);
    EXPECT_EQ(Inode(Image(movie, 1)), image);
}
