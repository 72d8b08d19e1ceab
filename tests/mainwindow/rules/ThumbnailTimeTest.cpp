// A double click on the thumbnail strip starts the movie at that thumbnail's time.
#include "ThumbnailTime.h"

#include <gtest/gtest.h>

TEST(ThumbnailStartTime, TheThumbnailUnderThePointerGivesItsShareOfTheLength)
{
    ThumbStyle style;
    style.width = 80;
    style.number = 7;
    style.height = 60;
    style.text_width = 250;
    const struct {
        double duration;
        int x;
        double start;
    } cases[] = {
        {700, 0, 0},     {700, 79, 0},         {700, 80, 100},
        {700, 170, 200}, // the third thumbnail
        {700, 479, 500}, {700, 559, 600}, // the last thumbnail
        {700, 560, 700}, // the strip's very edge: the whole length
        {700, 561, 0}, // the text column
        {700, 900, 0},   {700, -5, 0},         {0, 170, 0}, // no known length
        {-1, 170, 0},    {35.5, 90, 35.5 / 7},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ThumbnailStartTime(c.duration, c.x, style), c.start)
            << c.duration << " s at x=" << c.x;
}

TEST(ThumbnailStartTime, AStyleWithoutThumbnailsStartsAtTheBeginning)
{
    ThumbStyle noImages;
    noImages.width = 80;
    ThumbStyle noWidth;
    noWidth.number = 7;
    EXPECT_EQ(ThumbnailStartTime(700, 0, noImages), 0);
    EXPECT_EQ(ThumbnailStartTime(700, 0, noWidth), 0);
}
