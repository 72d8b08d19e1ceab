// The clock of ffmpeg's series read from its rate text: the exact fraction, the extra bits
// of its time base and the time each image's frame must reach.
#include "SeriesFrameChoice.h"

#include "TextPrinter.h"

#include <gtest/gtest.h>

TEST(SeriesFrameChoice, ClockIsTheReducedFractionOfTheRateText)
{
    const struct {
        const char* rate;
        long long num, den;
        int extraBits;
    } cases[] = {
        {"0.080000", 2, 25, 16},
        {"0.011667", 11667, 1000000, 16}, // floor(log2 11667) = 13
        {"0.333333", 333333, 1000000, 11}, // floor(log2 333333) = 18
        {"2.000000", 2, 1, 16},
        {"5", 5, 1, 16},
        {"999999999.5", 1999999999, 2, 0}, // floor(log2) = 30: no extra bits
    };
    for (const auto& c : cases) {
        const SeriesClock clock = SeriesClock::FromRateText(c.rate);
        EXPECT_TRUE(clock.IsValid()) << c.rate;
        EXPECT_EQ(clock.rateNum, c.num) << c.rate;
        EXPECT_EQ(clock.rateDen, c.den) << c.rate;
        EXPECT_EQ(clock.extraBits, c.extraBits) << c.rate;
    }
}

TEST(SeriesFrameChoice, TextsThatAreNoPositiveDecimalGiveNoClock)
{
    for (const char* rate :
         {"", "0.000000", "0", "abc", "1.2.3", ".5", "1.x", "1234567890.0", "0.0116670000", "1,5"})
        EXPECT_FALSE(SeriesClock::FromRateText(rate).IsValid()) << "\"" << rate << "\"";
}

// Image k's frame is the first whose end reaches k - 0.1 ticks.
TEST(SeriesFrameChoice, ImageTimeIsATenthOfATickBeforeEachTick)
{
    const SeriesClock quarter = SeriesClock::FromRateText("0.080000"); // 12.5 s a tick
    EXPECT_DOUBLE_EQ(quarter.ImageTime(1), 11.25);
    EXPECT_DOUBLE_EQ(quarter.ImageTime(2), 23.75);
    EXPECT_DOUBLE_EQ(quarter.ImageTime(20), 248.75);
    const SeriesClock odd = SeriesClock::FromRateText("0.011667"); // 600 s in 7 images
    EXPECT_DOUBLE_EQ(odd.ImageTime(7), 6.9 * 1000000 / 11667);
}
