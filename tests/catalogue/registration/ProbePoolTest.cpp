// The probe pool with real ffmpeg: results taken in the caller's order equal the probes
// made one by one, and cancelling kills the probes in flight.
#include "ProbePool.h"

#include "EventPump.h"
#include "FileRegistration.h"
#include "MediaFixtures.h"
#include "ProcessState.h"
#include "TempFolder.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A ".mp4" that is a playlist naming a FIFO: ffmpeg waits on it until it is killed.
wxString HangingFile(const TempFolder& media)
{
    EXPECT_EQ(::mkfifo(media.File("part.ts").fn_str(), 0600), 0);
    std::string playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\npart.ts\n";
    while (playlist.size() < 1600)
        playlist += "# the rest of a playlist that is larger than the smallest media file\n";
    return media.WriteFile("hanging.mp4", playlist + "#EXT-X-ENDLIST\n");
}

wxString Describe(const MovieRec& rec)
{
    return rec[MovieRec::MOVIE_PATH] + " " + rec[MovieRec::MOVIE_NAME] + " " +
        rec[MovieRec::MOVIE_LENGTH] + " " + rec[MovieRec::MOVIE_SIZE] + " " + rec[MovieRec::VIDEO] +
        " " + rec[MovieRec::AUDIO];
}

const auto kKeepWaiting = [] { return true; };

} // namespace

TEST(ProbePool, ResultsComeInTheCallersOrderAsSingleProbesGiveThem)
{
    TempFolder media;
    wxArrayString paths;
    ClipOptions options;
    options.seconds = 2;
    options.width = 160;
    options.height = 120;
    for (const char* name : {"one.mp4", "two.mkv", "three.avi", "four.mov"}) {
        ASSERT_TRUE(MakeClip(media.File(name), options)) << name;
        paths.Add(media.File(name));
        options.seconds += 1;
    }
    paths.Insert(media.WriteFile("small.avi", std::string(1000, 'x')), 1);
    paths.Add(media.File("missing.mp4"));

    ProbePool pool(ProgramDir(), 3);
    for (const wxString& path : paths)
        pool.Add(path);
    EXPECT_EQ(pool.Waiting(), paths.size());
    for (size_t i = paths.size(); i-- > 0;) { // taken last first: any order works
        MovieRec pooled, single;
        const bool probed = ProbeMovieFile(paths[i], ProgramDir(), single);
        const ProbePool::Outcome outcome = pool.Take(i, pooled, kKeepWaiting);
        EXPECT_EQ(outcome, probed ? ProbePool::Outcome::Probed : ProbePool::Outcome::Rejected)
            << paths[i];
        if (probed) {
            EXPECT_EQ(Describe(pooled), Describe(single));
        }
    }
    EXPECT_EQ(pool.Waiting(), 0u);
    MovieRec again;
    EXPECT_EQ(pool.Take(0, again, kKeepWaiting), ProbePool::Outcome::Cancelled) << "taken once";
}

TEST(ProbePool, CancelKillsTheProbesInFlightAndLeavesNoFfmpegBehind)
{
    TempFolder media;
    const wxString hanging = HangingFile(media);
    ProbePool pool(ProgramDir(), 2);
    pool.Add(hanging);
    pool.Add(hanging);
    pool.Add(hanging); // queued behind the two

    // The caller may give up waiting (Stop, a window that goes): the probe runs on.
    MovieRec rec;
    int idleCalls = 0;
    EXPECT_EQ(pool.Take(0, rec, [&] { return ++idleCalls < 3; }), ProbePool::Outcome::Cancelled);
    ASSERT_TRUE(PumpUntil([] { return ChildrenNamed("ffmpeg").size() == 2; }))
        << ChildrenNamed("ffmpeg").size() << " ffmpeg running";

    pool.Cancel();
    EXPECT_TRUE(ChildrenNamed("ffmpeg").empty())
        << ChildrenNamed("ffmpeg").size() << " ffmpeg left running";
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(pool.Take(i, rec, kKeepWaiting), ProbePool::Outcome::Cancelled) << i;
    pool.Add(hanging);
    EXPECT_EQ(pool.Take(3, rec, kKeepWaiting), ProbePool::Outcome::Cancelled);
    EXPECT_TRUE(ChildrenNamed("ffmpeg").empty());
}
