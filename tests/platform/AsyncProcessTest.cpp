// A framework process object on the layer: its end arrives through the event loop, after
// all output is drained, and not at all once its owner has gone.
#include "AsyncProcess.h"
#include "EventPump.h"
#include "ProcessState.h"
#include "StringList.h"
#include "TempFolder.h"
#include "TextDifference.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/thread.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Observed {
    int terminations = 0;
    bool onMainThread = false;
    int pid = 0;
    int status = -1;
    std::string output; // every line, each followed by "\n"
    bool deleted = false;
};

// A process class as the program writes them: it drains its lines at the end, tells
// its parent through the framework's end event and deletes itself.
class WatchedProcess : public platform::AsyncProcess {
public:
    WatchedProcess(wxEvtHandler* parent, Observed* observed)
        : AsyncProcess(parent), m_observed(observed)
    {
    }
    ~WatchedProcess() override { m_observed->deleted = true; }

    void OnTerminate(int pid, int status) override
    {
        ++m_observed->terminations;
        m_observed->onMainThread = wxThread::IsMain();
        m_observed->pid = pid;
        m_observed->status = status;
        std::string line;
        while (Child().TakeLine(platform::ChildStream::Output, &line))
            m_observed->output += line + "\n";
        wxProcessEvent event(m_id, pid, status);
        if (GetNextHandler())
            GetNextHandler()->ProcessEvent(event);
        delete this;
    }

private:
    Observed* m_observed;
};

// A child that ends once the file at path is there.
wxArrayString UntilThere(const wxString& path)
{
    return Strings({"sh", "-c", "until [ -e \"$1\" ]; do sleep 0.01; done", "sh", path});
}

platform::ChildOptions Captured()
{
    platform::ChildOptions options;
    options.captureOutput = true;
    options.captureError = true;
    options.newProcessGroup = true;
    return options;
}

} // namespace

TEST(AsyncProcess, TheEndReachesTheParentOnTheMainThreadWithAllTheOutput)
{
    wxEvtHandler parent;
    std::vector<int> endedPids;
    parent.Bind(wxEVT_END_PROCESS, [&](wxProcessEvent& e) { endedPids.push_back(e.GetPid()); });
    Observed seen;
    auto* process = new WatchedProcess(&parent, &seen);
    // Megabytes on both streams that nobody reads while the child runs.
    const long pid = process->Start(Strings({"sh", "-c",
                                             "head -c 2000000 /dev/zero | tr '\\0' x >&2; "
                                             "echo first; head -c 2000000 /dev/zero | tr "
                                             "'\\0' y; printf '\\nlast'; exit 4"}),
                                    Captured());
    ASSERT_GT(pid, 0);
    EXPECT_EQ(process->GetPid(), pid);
    ASSERT_TRUE(PumpUntil([&] { return seen.deleted; }))
        << "no end arrived; terminations: " << seen.terminations;
    EXPECT_EQ(seen.terminations, 1);
    EXPECT_TRUE(seen.onMainThread);
    EXPECT_EQ(seen.pid, pid);
    EXPECT_EQ(seen.status, 4);
    const std::string expected = "first\n" + std::string(2000000, 'y') + "\nlast\n";
    EXPECT_TRUE(seen.output == expected) << WhereTheyDiffer(seen.output, expected);
    EXPECT_EQ(endedPids, std::vector<int>{static_cast<int>(pid)});
}

TEST(AsyncProcess, AProgramThatCannotStartGivesZeroAndNoEnd)
{
    wxEvtHandler parent;
    Observed seen;
    auto* process = new WatchedProcess(&parent, &seen);
    EXPECT_EQ(process->Start(Strings({"/no/such/program"}), Captured()), 0);
    EXPECT_FALSE(process->IsRunning());
    delete process;
    // Nothing started, so an end could only be an event queued already.
    ASSERT_TRUE(PumpUntilSettled()) << "events kept coming";
    EXPECT_EQ(seen.terminations, 0);
}

TEST(AsyncProcess, KillChildEndsTheRunAsAnyEnd)
{
    wxEvtHandler parent;
    Observed seen;
    auto* process = new WatchedProcess(&parent, &seen);
    ASSERT_GT(process->Start(Strings({"sleep", "300"}), Captured()), 0);
    EXPECT_TRUE(process->IsRunning());
    EXPECT_TRUE(process->KillChild());
    ASSERT_TRUE(PumpUntil([&] { return seen.deleted; }))
        << "no end arrived; terminations: " << seen.terminations;
    EXPECT_EQ(seen.terminations, 1);
}

// Regression: a process whose owner had gone reported its end to the destroyed owner.
TEST(AsyncProcess, ADetachedProcessReportsNothingAndDeletesItself)
{
    for (bool endedBeforeDetach : {false, true}) {
        Observed seen;
        auto parent = std::make_unique<wxEvtHandler>();
        bool parentCalled = false;
        parent->Bind(wxEVT_END_PROCESS, [&](wxProcessEvent&) { parentCalled = true; });
        auto* process = new WatchedProcess(parent.get(), &seen);
        // The child that runs at the detach ends once the file "go" is there.
        TempFolder folder("detached");
        const wxString go = folder.File("go");
        ASSERT_GT(
            process->Start(endedBeforeDetach ? Strings({"true"}) : UntilThere(go), Captured()), 0);
        if (endedBeforeDetach) {
            // ended; its end not delivered yet
            ASSERT_TRUE(process->Child().WaitFor(kEffectDeadlineMs)) << "\"true\" did not end";
        }
        process->Detach();
        parent.reset();
        ASSERT_TRUE(wxFFile(go, "w").Close());
        ASSERT_TRUE(PumpUntil([&] { return seen.deleted; }))
            << "ended before the detach: " << endedBeforeDetach << "; never deleted itself";
        EXPECT_EQ(seen.terminations, 0) << "ended before the detach: " << endedBeforeDetach;
        EXPECT_FALSE(parentCalled) << "ended before the detach: " << endedBeforeDetach;
    }
}

TEST(AsyncProcess, DeletingARunningProcessObjectLeavesNothingToDeliver)
{
    Observed seen;
    auto* process = new WatchedProcess(nullptr, &seen);
    const std::vector<long> before = ThreadIdsOfThisProcess();
    TempFolder folder("deleted");
    const wxString go = folder.File("go");
    const long pid = process->Start(UntilThere(go), Captured());
    ASSERT_GT(pid, 0);
    const std::vector<long> started = ThreadsStartedSince(before);
    ASSERT_EQ(started.size(), 1u) << "one thread watches the child";
    delete process; // the child runs on and is collected; nobody is told
    ASSERT_TRUE(wxFFile(go, "w").Close()); // now it ends
    // An end would be queued by the watching thread after the collection, before the
    // thread ends, and then delivered by the event loop.
    ASSERT_TRUE(PumpUntil([&] { return ProcessIsGone(pid) && ThreadIsGone(started[0]); }))
        << "process " << pid << (ProcessIsGone(pid) ? " collected" : " not collected")
        << ", its watcher " << (ThreadIsGone(started[0]) ? "ended" : "still runs");
    ASSERT_TRUE(PumpUntilSettled()) << "events kept coming";
    EXPECT_EQ(seen.terminations, 0);
}
