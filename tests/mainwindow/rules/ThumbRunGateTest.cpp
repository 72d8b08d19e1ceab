// The thumbnail queue's run ids: one snapshot process at a time, and no end or posted
// start of an earlier run moves a later run's queue.
#include "ThumbRunGate.h"

#include <gtest/gtest.h>

TEST(ThumbRunGate, OneRunMovesJobByJob)
{
    ThumbRunGate gate;
    const unsigned run = gate.BeginRun();
    EXPECT_NE(run, 0u);
    EXPECT_FALSE(gate.IsCurrent(0)); // a command without a run id belongs to no run
    for (int job = 0; job < 3; ++job) {
        ASSERT_TRUE(gate.MayStartJob());
        gate.ProcessStarted();
        EXPECT_EQ(gate.ProcessEnded(run), ThumbRunGate::End::CurrentJob);
        EXPECT_FALSE(gate.TakeWaitingStart());
    }
}

// Regression: a registration during a run started a second Framepick beside the first
// and let the first one's end act on a job of the new queue.
TEST(ThumbRunGate, NewRunWaitsForTheEarlierProcess)
{
    ThumbRunGate gate;
    const unsigned first = gate.BeginRun();
    ASSERT_TRUE(gate.MayStartJob());
    gate.ProcessStarted();

    const unsigned second = gate.BeginRun();
    EXPECT_FALSE(gate.IsCurrent(first)); // its posted next-job command is dropped
    EXPECT_FALSE(gate.MayStartJob());
    EXPECT_FALSE(gate.TakeWaitingStart()); // still alive

    EXPECT_EQ(gate.ProcessEnded(first), ThumbRunGate::End::EarlierRun);
    EXPECT_TRUE(gate.TakeWaitingStart());
    EXPECT_FALSE(gate.TakeWaitingStart()); // once
    EXPECT_TRUE(gate.IsCurrent(second));
    EXPECT_TRUE(gate.MayStartJob());
}

TEST(ThumbRunGate, ThirdRunTakesOverTheWaitingStart)
{
    ThumbRunGate gate;
    const unsigned first = gate.BeginRun();
    ASSERT_TRUE(gate.MayStartJob());
    gate.ProcessStarted();
    gate.BeginRun();
    EXPECT_FALSE(gate.MayStartJob());
    const unsigned third = gate.BeginRun();
    EXPECT_FALSE(gate.TakeWaitingStart()); // the second run's wait went with it
    EXPECT_FALSE(gate.MayStartJob());
    EXPECT_EQ(gate.ProcessEnded(first), ThumbRunGate::End::EarlierRun);
    EXPECT_TRUE(gate.TakeWaitingStart());
    EXPECT_TRUE(gate.IsCurrent(third));
}
