// Ending Framepick ends the tool it runs: by a signal to Framepick, and by the main
// window's Stop, which kills Framepick's process group.
#include "ChildProcess.h"
#include "EventPump.h"
#include "ProcessState.h"
#include "StringList.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include <csignal>
#include <sys/stat.h>

namespace {

// A copy of Framepick with stand-ins for ffmpeg and mplayer beside it, where it looks
// for its tools first. Each stand-in notes its process id and then waits, as a tool
// does on a long or blocking input, longer than any wait for an effect: only a kill
// ends it in time.
class FramepickWithWaitingTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_program = m_folder.File("Framepick");
        ASSERT_TRUE(wxCopyFile(ProgramDir() + "/cores/Framepick", m_program)) << m_program;
        ::chmod(m_program.fn_str(), 0755);
        for (const char* tool : {"ffmpeg", "mplayer"}) {
            const wxString script = m_folder.WriteFile(
                tool,
                "#!/bin/sh\necho $$ > \"$(dirname \"$0\")/tool.pid.part\"\n"
                "mv \"$(dirname \"$0\")/tool.pid.part\" \"$(dirname \"$0\")/tool.pid\"\n"
                "exec sleep 300\n");
            ::chmod(script.fn_str(), 0755);
        }
        m_folder.WriteFile("clip.avi", std::string(4096, 'v'));
        m_folder.MakeDir("images");
    }

    // Starts Framepick as the main window does (a group of its own, output captured)
    // with the method, and returns the process id of the tool it started; 0 when no
    // tool started.
    long StartWithTool(platform::ChildProcess& framepick, int method)
    {
        wxRemoveFile(m_folder.File("tool.pid"));
        platform::ChildOptions options;
        options.captureOutput = true;
        options.captureError = true;
        options.newProcessGroup = true;
        const wxArrayString argv =
            Strings({m_program, "-a", "Clipfolio.app", "-m", wxString::Format("%d", method), "-d",
                     "600", "-c", "5", "-s", "80x60", "-o", m_folder.File("images"), "-i",
                     "0123456789abcdef0123456789abcdef", m_folder.File("clip.avi")});
        if (!framepick.Start(argv, options))
            return 0;
        PumpUntil(
            [&] { return wxFileExists(m_folder.File("tool.pid")) || !framepick.IsRunning(); });
        long pid = 0;
        wxString(ReadFileBytes(m_folder.File("tool.pid"))).Trim().ToLong(&pid);
        return pid;
    }

    TempFolder m_folder{"framepick"};
    wxString m_program;
};

bool Ends(long pid)
{
    return PumpUntil([pid] { return !ProcessIsAlive(pid); });
}

} // namespace

// Regression: a Framepick ended by a signal left its ffmpeg or mplayer running, for ever
// where the input blocks.
TEST_F(FramepickWithWaitingTools, ASignalToFramepickEndsItsTool)
{
    for (int method : {10, 0}) {
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(wxString::Format("method %d, signal %d", method, sig).utf8_string());
            platform::ChildProcess framepick;
            const long tool = StartWithTool(framepick, method);
            ASSERT_GT(tool, 0) << framepick.Take(platform::ChildStream::Error);
            ASSERT_TRUE(ProcessIsAlive(tool)) << "tool " << tool;
            ASSERT_TRUE(framepick.SendSignal(sig));
            ASSERT_TRUE(framepick.WaitFor(kEffectDeadlineMs))
                << "Framepick still runs; its error output: "
                << framepick.Take(platform::ChildStream::Error);
            EXPECT_EQ(framepick.GetExitCode(), 128 + sig)
                << framepick.Take(platform::ChildStream::Error);
            EXPECT_TRUE(Ends(tool)) << "its tool " << tool << " ends with it";
        }
    }
}

TEST_F(FramepickWithWaitingTools, AGroupKillReachesTheTool)
{
    for (int method : {10, 0}) {
        platform::ChildProcess framepick;
        const long tool = StartWithTool(framepick, method);
        ASSERT_GT(tool, 0) << "method " << method << ": "
                           << framepick.Take(platform::ChildStream::Error);
        ASSERT_TRUE(framepick.Kill());
        ASSERT_TRUE(framepick.WaitFor(kEffectDeadlineMs)) << "the killed Framepick still runs";
        EXPECT_TRUE(Ends(tool)) << "method " << method << ": the tool " << tool << " still runs";
    }
}
