// The player gets exactly its options and the media path, and is killed only while it runs.
#include "InvokePlayer.h"
#include "ChildProcess.h"
#include "EventPump.h"
#include "ExecProcBase.h"
#include "ProcessState.h"
#include "StringList.h"
#include "TempFolder.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <sys/stat.h>

namespace {

// A player that writes its arguments, each ended by a NUL byte, into "args" beside
// itself, then either stays (as a player showing a film) or ends at once.
wxString WritePlayer(const TempFolder& folder, const wxString& name, bool stays)
{
    std::string script =
        "#!/bin/sh\n"
        "d=$(dirname \"$0\")\n"
        "printf '%s\\0' \"$@\" > \"$d/args.tmp\" && mv \"$d/args.tmp\" \"$d/args\"\n";
    script += stays ? "exec sleep 300\n" : "exit 0\n";
    const wxString path = folder.WriteFile(name, script);
    ::chmod(path.utf8_str(), 0755);
    return path;
}

wxArrayString ReadArguments(const wxString& path)
{
    wxArrayString args;
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::string arg;
    while (std::getline(in, arg, '\0'))
        args.Add(wxString::FromUTF8(arg));
    return args;
}

} // namespace

TEST(InvokePlayerOptions, SplitAtBlanksOutsideDoubleQuotes)
{
    const struct {
        const char* options;
        wxArrayString expected;
    } cases[] = {
        {"", Strings({})},
        {"   ", Strings({})},
        {"-ss 12.500000", Strings({"-ss", "12.500000"})},
        {"  --start-time=12\t-f  ", Strings({"--start-time=12", "-f"})},
        {"--sub-file \"my subs.srt\" -x", Strings({"--sub-file", "my subs.srt", "-x"})},
        {"--title=\"a  b\"c \"\"", Strings({"--title=a  bc", ""})},
        {"C:\\dir\\x \"\\\"", Strings({"C:\\dir\\x", "\\"})},
        {"--open \"unclosed rest", Strings({"--open", "unclosed rest"})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InvokePlayer::SplitOptions(wxString::FromUTF8(c.options)), c.expected)
            << c.options;
}

TEST(InvokePlayer, PlayerGetsItsOptionsThenTheMediaPathAsOneArgument)
{
    TempFolder folder("player");
    const wxString player = WritePlayer(folder, "my players/record player", true);
    const wxString media = folder.WriteFile("films/-x \"it's\" a\\b  film.avi", "not a film");

    const struct {
        const char* options;
        wxArrayString expected;
    } cases[] = {
        {"", Strings({})},
        {"-ss 12.500000 --title=\"My film\"", Strings({"-ss", "12.500000", "--title=My film"})},
    };
    for (const auto& c : cases) {
        if (wxFileExists(folder.File("my players/args")))
            wxRemoveFile(folder.File("my players/args"));
        auto* process = new InvokePlayer(player, media, c.options);
        const int pid = process->GetPlayerPid();
        ASSERT_GT(pid, 0) << player;
        ASSERT_TRUE(PumpUntil([&] { return wxFileExists(folder.File("my players/args")); }))
            << "the player never wrote " << folder.File("my players/args");

        wxArrayString expected = c.expected;
        expected.Add(media);
        EXPECT_EQ(ReadArguments(folder.File("my players/args")), expected) << c.options;
        EXPECT_TRUE(process->IsPlayerRunning()) << c.options;

        delete process;
        EXPECT_TRUE(PumpUntil([&] { return ProcessIsGone(pid); }))
            << "the player " << pid << " still runs";
    }
}

TEST(InvokePlayer, AMissingPlayerStartsNothing)
{
    TempFolder folder("player");
    auto* process =
        new InvokePlayer(folder.File("no such player"), folder.File("film.avi"), "-ss 1");
    EXPECT_EQ(process->GetPlayerPid(), 0);
    EXPECT_FALSE(process->IsPlayerRunning());
    delete process;
}

// Regression: deleting the object of a player that had ended killed whatever program
// had been given that process id since.
TEST(InvokePlayer, DeletingAfterThePlayerEndedKillsNothing)
{
    TempFolder folder("player");
    const wxString player = WritePlayer(folder, "quick player", false);
    auto* process = new InvokePlayer(player, folder.File("film.avi"), "");
    const int pid = process->GetPlayerPid();
    ASSERT_GT(pid, 0) << player;
    ASSERT_TRUE(PumpUntil([&] { return !process->IsPlayerRunning(); }))
        << "the quick player " << pid << " never ended";
    ASSERT_TRUE(PumpUntil([&] { return ProcessIsGone(pid); }))
        << "the quick player " << pid << " was never collected";

    // Another program, where possible under the ended player's very process id.
    wxArrayString sleeper = Strings({"sleep", "30"});
    std::unique_ptr<platform::ChildProcess> other;
    for (int attempt = 0; attempt < 20 && (!other || other->GetPid() != pid); ++attempt) {
        if (other) {
            other->Kill();
            other->Wait();
        }
        wxFFile lastPid("/proc/sys/kernel/ns_last_pid", "w");
        if (lastPid.IsOpened()) {
            lastPid.Write(wxString::Format("%d", pid - 1));
            lastPid.Close();
        }
        other = std::make_unique<platform::ChildProcess>();
        ASSERT_TRUE(other->Start(sleeper));
    }
    if (other->GetPid() != pid)
        std::cout << "note: the process id was not reused; checking another program instead\n";

    // The deletion kills at once if it kills at all. A request to end sent after it
    // then finds the program either still running, so that it ends by that request,
    // or already killed.
    delete process;
    EXPECT_TRUE(other->SendSignal(SIGTERM)) << "an unrelated program has ended";
    ASSERT_TRUE(other->WaitFor(kEffectDeadlineMs)) << "sleep " << other->GetPid();
    EXPECT_EQ(other->GetExitCode(), 128 + SIGTERM)
        << "an unrelated program was killed (" << other->GetPid() << ")";
}

// The framework collects the ends of its own children; the player's end is ours.
TEST(InvokePlayer, ItsEndIsSeenBesideChildrenThatTheFrameworkWatches)
{
    TempFolder folder("player");
    const wxString player = WritePlayer(folder, "quick player", false);
    wxEvtHandler handler;
    auto* watched = new ExecProcBase(&handler, Strings({"sleep", "0.3"}), wxID_ANY);
    ASSERT_TRUE(watched->IsChildRunning());
    InvokePlayer process(player, folder.File("film.avi"), "");
    ASSERT_GT(process.GetPlayerPid(), 0) << player;
    EXPECT_TRUE(PumpUntil([&] { return !process.IsPlayerRunning() && !watched->IsChildRunning(); }))
        << "the player " << (process.IsPlayerRunning() ? "still runs" : "ended")
        << ", the watched child " << (watched->IsChildRunning() ? "still runs" : "ended");
    delete watched;
}
