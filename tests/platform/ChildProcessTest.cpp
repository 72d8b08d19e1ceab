// Child programs: their output drained whoever reads it, their end, and kills that reach
// only a child that is still ours.
#include "ChildProcess.h"
#include "EventPump.h"
#include "ProcessState.h"
#include "StringList.h"
#include "TempFolder.h"
#include "TextDifference.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/utils.h>

#include <atomic>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

namespace {

// Both streams are captured. `group` decides whether the child leads a new process group, which
// decides whether Kill also reaches the programs it starts.
platform::ChildOptions Captured(bool group = false)
{
    platform::ChildOptions options;
    options.captureOutput = true;
    options.captureError = true;
    options.newProcessGroup = group;
    return options;
}

// The first line of the child's output, once it came; empty when none came in time.
std::string FirstLine(platform::ChildProcess& child)
{
    // The pump repeats TakeLine, which succeeds only on a whole line, until one comes.
    std::string line;
    PumpUntil([&] { return child.TakeLine(platform::ChildStream::Output, &line); });
    return line;
}

} // namespace

TEST(ChildProcess, AProgramThatCannotStartStartsNothing)
{
    // A missing absolute path, a name found nowhere on the search path and an empty name each fail
    // at Start. The object then reports pid -1, not running, Wait -1 and no kill.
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
        EXPECT_FALSE(child.IsRunning()) << c.script;
    }
}

// Regression: a child that wrote more than a pipe holds waited for ever for a reader.
TEST(ChildProcess, MegabytesOfOutputThatNobodyReadsNeverStallTheChild)
{
    platform::ChildProcess child;
    // Megabytes on each stream exceed what a pipe buffers. The child can finish only if the object
    // drains both streams itself, with no Take during the run.
    ASSERT_TRUE(child.Start(Strings({"sh", "-c",
                                     "head -c 3000000 /dev/zero | tr '\\0' e >&2; "
                                     "head -c 4000000 /dev/zero | tr '\\0' o"}),
                            Captured()));
    // WaitFor with a deadline, rather than Wait, makes a stalled child fail the test instead of
    // hanging it.
    ASSERT_TRUE(child.WaitFor(kEffectDeadlineMs))
        << "still running; output so far: " << child.Take(platform::ChildStream::Output).size()
        << " bytes";
    EXPECT_EQ(child.GetExitCode(), 0);
    const std::string out = child.Take(platform::ChildStream::Output);
    const std::string err = child.Take(platform::ChildStream::Error);
    // Every byte arrives exactly once and on its own stream.
    EXPECT_TRUE(out == std::string(4000000, 'o'))
        << WhereTheyDiffer(out, std::string(4000000, 'o'));
    EXPECT_TRUE(err == std::string(3000000, 'e'))
        << WhereTheyDiffer(err, std::string(3000000, 'e'));
    // Take emptied the stream, so nothing is left to read.
    EXPECT_FALSE(child.HasData(platform::ChildStream::Output));
}

TEST(ChildProcess, LinesComeWholeAndAPartialLineNeverBlocks)
{
    // The child writes the rest of its last line, and ends, once the test has looked at
    // the partial line and made the file "go".
    TempFolder folder("lines");
    const wxString go = folder.File("go");
    platform::ChildProcess child;
    // "one" ends with CR LF, "two" with a lone CR and "three" with LF. "part" has no line end and
    // is finished only once the file exists.
    ASSERT_TRUE(child.Start(Strings({"sh", "-c",
                                     "printf 'one\\r\\ntwo\\rthree\\npart'; "
                                     "while [ ! -e \"$1\" ]; do sleep 0.01; done; printf 'ial'",
                                     "sh", go}),
                            Captured()));
    // CR, LF and CR LF each end a line, and the line end is not part of the line.
    EXPECT_EQ(FirstLine(child), "one");
    std::string line;
    ASSERT_TRUE(child.TakeLine(platform::ChildStream::Output, &line))
        << "left: " << child.Take(platform::ChildStream::Output);
    EXPECT_EQ(line, "two");
    ASSERT_TRUE(child.TakeLine(platform::ChildStream::Output, &line))
        << "left: " << child.Take(platform::ChildStream::Output);
    EXPECT_EQ(line, "three");
    ASSERT_TRUE(PumpUntil([&] { return child.HasData(platform::ChildStream::Output); }))
        << "the partial line never came";
    EXPECT_TRUE(child.IsRunning());
    // While the child runs, data without a line end is no line. HasLine is false and TakeLine
    // returns false at once instead of waiting.
    EXPECT_FALSE(child.HasLine(platform::ChildStream::Output));
    EXPECT_FALSE(child.TakeLine(platform::ChildStream::Output, &line))
        << "returns at once, yet gave \"" << line << "\"";

    ASSERT_TRUE(wxFFile(go, "w").Close());
    ASSERT_TRUE(child.WaitFor(kEffectDeadlineMs)) << "the child did not end after " << go;
    // Once the child has ended, the buffered "part" plus the later "ial" counts as a last line.
    ASSERT_TRUE(child.TakeLine(platform::ChildStream::Output, &line))
        << "left: \"" << child.Take(platform::ChildStream::Output) << "\"";
    EXPECT_EQ(line, "partial") << "after the end the last line counts without its line end";
    // The stream is now empty.
    EXPECT_FALSE(child.TakeLine(platform::ChildStream::Output, &line));
}

TEST(ChildProcess, KillEndsAGroupLeaderWithTheProgramsItStarted)
{
    for (bool group : {true, false}) {
        platform::ChildProcess child;
        // The shell prints the pid of a background sleep and waits for it. The sleep outlives the
        // killed shell unless the kill reaches the whole group.
        ASSERT_TRUE(
            child.Start(Strings({"sh", "-c", "sleep 300 & echo $!; wait"}), Captured(group)));
        // The leading "0" keeps std::stol from throwing when no line came in time.
        const long grandchild = std::stol("0" + FirstLine(child));
        ASSERT_TRUE(ProcessIsAlive(grandchild)) << "grandchild " << grandchild;
        ASSERT_TRUE(child.Kill());
        ASSERT_TRUE(child.WaitFor(kEffectDeadlineMs)) << "the killed child did not end";
        // Kill sends SIGKILL, so the exit code is 128 + SIGKILL.
        EXPECT_EQ(child.GetExitCode(), 128 + SIGKILL);
        if (group) {
            EXPECT_TRUE(PumpUntil([&] { return !ProcessIsAlive(grandchild); }))
                << "the group went with its leader; grandchild " << grandchild << " still runs";
        } else {
            // Without a group of its own only the child goes; the program it started
            // runs on until the kill command ends it here.
            EXPECT_TRUE(ProcessIsAlive(grandchild)) << "grandchild " << grandchild;
            // The kill program, started through the same class, ends the orphaned sleep by its
            // pid. Wait returning 0 shows that kill found it.
            platform::ChildProcess killer;
            ASSERT_TRUE(
                killer.Start(Strings({"kill", "-KILL", wxString::Format("%ld", grandchild)})));
            EXPECT_EQ(killer.Wait(), 0);
        }
    }
}

// Regression: a kill by a stored process id reached whatever program had that id since.
TEST(ChildProcess, AKillAfterTheEndReachesNothing)
{
    platform::ChildProcess child;
    // "true" ends at once. It leads its own group, so a kill sent after the end would reach a
    // whole group.
    ASSERT_TRUE(child.Start(Strings({"true"}), Captured(true)));
    ASSERT_TRUE(child.WaitFor(kEffectDeadlineMs)) << "\"true\" did not end";
    EXPECT_FALSE(child.IsRunning());
    // After the end, Kill and SendSignal return false instead of signalling the stored id.
    EXPECT_FALSE(child.Kill());
    EXPECT_FALSE(child.SendSignal(SIGTERM));
    // GetPid still gives the ended child's id, and ChildIsRunning reports no running child under
    // it.
    EXPECT_FALSE(platform::ChildIsRunning(child.GetPid()));
}

TEST(ChildProcess, TheEndIsReportedOnceAndNeverAfterTheObjectWent)
{
    // The counter is atomic because the end callback runs on the thread that watches the child.
    std::atomic<int> ends{0};
    {
        platform::ChildProcess child;
        ASSERT_TRUE(child.Start(Strings({"sh", "-c", "echo done"}), Captured(), [&] { ++ends; }));
        ASSERT_TRUE(child.WaitFor(kEffectDeadlineMs)) << "the child did not end";
        // WaitFor has returned true, so the callback has already run, and only once.
        EXPECT_EQ(ends.load(), 1);
        EXPECT_EQ(child.Take(platform::ChildStream::Output), "done\n")
            << "the output is drained before the end is reported";
    }
    // This child ends once the file "go" is there, after its object has gone.
    TempFolder folder("late");
    const wxString go = folder.File("go");
    std::atomic<int> lateEnds{0};
    long pid;
    long watcher;
    {
        // Thread ids taken before Start let the test find the one watcher thread that Start
        // creates.
        const std::vector<long> before = ThreadIdsOfThisProcess();
        platform::ChildProcess child;
        ASSERT_TRUE(
            child.Start(Strings({"sh", "-c", "until [ -e \"$1\" ]; do sleep 0.01; done", "sh", go}),
                        Captured(), [&] { ++lateEnds; }));
        pid = child.GetPid();
        const std::vector<long> started = ThreadsStartedSince(before);
        ASSERT_EQ(started.size(), 1u) << "one thread watches the child";
        // The pid and the watcher id outlive the object, so the test can check later that both are
        // gone.
        watcher = started[0];
    }
    // The file is made only after the object is destroyed, so the child ends with no object left
    // to tell.
    ASSERT_TRUE(wxFFile(go, "w").Close());
    // The end would be reported by the watching thread, after the collection and before
    // the thread ends.
    EXPECT_TRUE(PumpUntil([&] { return ProcessIsGone(pid) && ThreadIsGone(watcher); }))
        << "a child left running is still collected: process " << pid
        << (ProcessIsGone(pid) ? " gone" : " still there") << ", its watcher "
        << (ThreadIsGone(watcher) ? "ended" : "still runs");
    // The callback never ran, even though the child ended and was collected.
    EXPECT_EQ(lateEnds.load(), 0);
}

TEST(ChildProcess, ADetachedProgramIsCollected)
{
    // The test never waits on this short sleep. It must still be collected and leave no zombie
    // behind.
    const pid_t pid = platform::SpawnDetached(Strings({"sleep", "0.2"}));
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(PumpUntil([&] { return ProcessIsGone(pid); }))
        << "process " << pid << (ProcessIsAlive(pid) ? " still runs" : " ended, not collected");
    // A program that cannot start gives -1 instead of a pid.
    EXPECT_EQ(platform::SpawnDetached(Strings({"/no/such/program"})), -1);
}
