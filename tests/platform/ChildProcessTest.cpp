// Child programs: their output drained whoever reads it, their end, and kills that reach
// only a child that is still ours.
#include "ChildProcess.h"
#include "ProcessState.h"
#include "StringList.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

#include <atomic>
#include <csignal>
#include <memory>
#include <string>

namespace {

platform::ChildOptions Captured(bool group = false)
{
    platform::ChildOptions options;
    options.captureOutput = true;
    options.captureError = true;
    options.newProcessGroup = group;
    return options;
}

// The first line of the child's output, waiting for it at most five seconds.
std::string FirstLine(platform::ChildProcess& child)
{
    std::string line;
    for (int i = 0; i < 500 && !child.TakeLine(platform::ChildStream::Output, &line); ++i)
        wxMilliSleep(10);
    return line;
}

bool Eventually(const std::function<bool()>& done)
{
    for (int i = 0; i < 500 && !done(); ++i)
        wxMilliSleep(10);
    return done();
}

} // namespace

TEST(ChildProcess, AProgramThatCannotStartStartsNothing)
{
    for (const char* program : {"/no/such/program", "no-such-program-anywhere", ""}) {
        platform::ChildProcess child;
        EXPECT_FALSE(child.Start(Strings({program}), Captured())) << program;
        EXPECT_EQ(child.GetPid(), -1);
        EXPECT_FALSE(child.IsRunning());
        EXPECT_EQ(child.Wait(), -1);
        EXPECT_FALSE(child.Kill());
    }
}

TEST(ChildProcess, ExitCodesAsTheShellShowsThem)
{
    const struct {
        const char* script;
        int code;
    } cases[] = {{"exit 0", 0}, {"exit 3", 3}, {"exit 255", 255}, {"kill -TERM $$", 128 + SIGTERM}};
    for (const auto& c : cases) {
        platform::ChildProcess child;
        ASSERT_TRUE(child.Start(Strings({"sh", "-c", c.script})));
        EXPECT_EQ(child.Wait(), c.code) << c.script;
        EXPECT_FALSE(child.IsRunning());
    }
}

// Regression: a child that wrote more than a pipe holds waited for ever for a reader.
TEST(ChildProcess, MegabytesOfOutputThatNobodyReadsNeverStallTheChild)
{
    platform::ChildProcess child;
    ASSERT_TRUE(child.Start(Strings({"sh", "-c",
                                     "head -c 3000000 /dev/zero | tr '\\0' e >&2; "
                                     "head -c 4000000 /dev/zero | tr '\\0' o"}),
                            Captured()));
    ASSERT_TRUE(child.WaitFor(30000));
    EXPECT_EQ(child.GetExitCode(), 0);
    EXPECT_EQ(child.Take(platform::ChildStream::Output), std::string(4000000, 'o'));
    EXPECT_EQ(child.Take(platform::ChildStream::Error), std::string(3000000, 'e'));
    EXPECT_FALSE(child.HasData(platform::ChildStream::Output));
}

TEST(ChildProcess, LinesComeWholeAndAPartialLineNeverBlocks)
{
    platform::ChildProcess child;
    ASSERT_TRUE(child.Start(
        Strings({"sh", "-c", "printf 'one\\r\\ntwo\\rthree\\npart'; sleep 0.5; printf 'ial'"}),
        Captured()));
    EXPECT_EQ(FirstLine(child), "one");
    std::string line;
    ASSERT_TRUE(child.TakeLine(platform::ChildStream::Output, &line));
    EXPECT_EQ(line, "two");
    ASSERT_TRUE(child.TakeLine(platform::ChildStream::Output, &line));
    EXPECT_EQ(line, "three");
    ASSERT_TRUE(Eventually([&] { return child.HasData(platform::ChildStream::Output); }));
    EXPECT_TRUE(child.IsRunning());
    EXPECT_FALSE(child.HasLine(platform::ChildStream::Output));
    EXPECT_FALSE(child.TakeLine(platform::ChildStream::Output, &line)) << "returns at once";

    ASSERT_TRUE(child.WaitFor(10000));
    ASSERT_TRUE(child.TakeLine(platform::ChildStream::Output, &line));
    EXPECT_EQ(line, "partial") << "after the end the last line counts without its line end";
    EXPECT_FALSE(child.TakeLine(platform::ChildStream::Output, &line));
}

TEST(ChildProcess, KillEndsAGroupLeaderWithTheProgramsItStarted)
{
    for (bool group : {true, false}) {
        platform::ChildProcess child;
        ASSERT_TRUE(
            child.Start(Strings({"sh", "-c", "sleep 60 & echo $!; wait"}), Captured(group)));
        const long grandchild = std::stol("0" + FirstLine(child));
        ASSERT_TRUE(ProcessIsAlive(grandchild));
        ASSERT_TRUE(child.Kill());
        ASSERT_TRUE(child.WaitFor(5000));
        EXPECT_EQ(child.GetExitCode(), 128 + SIGKILL);
        if (group) {
            EXPECT_TRUE(Eventually([&] { return !ProcessIsAlive(grandchild); }))
                << "the group went with its leader";
        } else {
            // Without a group of its own only the child goes; the program it started
            // runs on until the kill command ends it here.
            EXPECT_TRUE(ProcessIsAlive(grandchild));
            platform::ChildProcess killer;
            ASSERT_TRUE(killer.Start(Strings({"kill", "-KILL", wxString::Format("%ld", grandchild)})));
            EXPECT_EQ(killer.Wait(), 0);
        }
    }
}

// Regression: a kill by a stored process id reached whatever program had that id since.
TEST(ChildProcess, AKillAfterTheEndReachesNothing)
{
    platform::ChildProcess child;
    ASSERT_TRUE(child.Start(Strings({"true"}), Captured(true)));
    ASSERT_TRUE(child.WaitFor(5000));
    EXPECT_FALSE(child.IsRunning());
    EXPECT_FALSE(child.Kill());
    EXPECT_FALSE(child.SendSignal(SIGTERM));
    EXPECT_FALSE(platform::ChildIsRunning(child.GetPid()));
}

TEST(ChildProcess, TheEndIsReportedOnceAndNeverAfterTheObjectWent)
{
    std::atomic<int> ends{0};
    {
        platform::ChildProcess child;
        ASSERT_TRUE(child.Start(Strings({"sh", "-c", "echo done"}), Captured(), [&] { ++ends; }));
        ASSERT_TRUE(child.WaitFor(5000));
        EXPECT_EQ(ends.load(), 1);
        EXPECT_EQ(child.Take(platform::ChildStream::Output), "done\n")
            << "the output is drained before the end is reported";
    }
    std::atomic<int> lateEnds{0};
    long pid;
    {
        platform::ChildProcess child;
        ASSERT_TRUE(child.Start(Strings({"sleep", "0.3"}), Captured(), [&] { ++lateEnds; }));
        pid = child.GetPid();
    }
    EXPECT_TRUE(Eventually([&] { return !platform::ChildIsRunning(pid); }))
        << "a child left running is still collected";
    EXPECT_EQ(lateEnds.load(), 0);
}

TEST(ChildProcess, ADetachedProgramIsCollected)
{
    const pid_t pid = platform::SpawnDetached(Strings({"sleep", "0.2"}));
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(Eventually([&] { return !platform::ChildIsRunning(pid); }));
    EXPECT_EQ(platform::SpawnDetached(Strings({"/no/such/program"})), -1);
}
