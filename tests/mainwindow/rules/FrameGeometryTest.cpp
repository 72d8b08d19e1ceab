// The main window's geometry: the smallest size of a splitter that keeps both of its panes
// whole, and where the lower sash stands when the frame changes its height.
#include "FrameGeometry.h"

#include <gtest/gtest.h>

TEST(FrameGeometry, SplitterHoldsBothPanesAndTheSash)
{
    const struct {
        wxSize first, second;
        int sash;
        wxSize stacked, sideBySide;
    } cases[] = {
        {{120, 44}, {300, 60}, 5, {300, 109}, {425, 60}}, // the wider and the taller pane rule
        {{300, 90}, {120, 60}, 7, {300, 157}, {427, 90}},
        {{0, 0}, {0, 0}, 3, {0, 3}, {3, 0}}, // empty panes: the sash alone
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StackedPanesMinSize(c.first, c.second, c.sash), c.stacked)
            << c.first.x << "x" << c.first.y << " over " << c.second.x << "x" << c.second.y;
        EXPECT_EQ(SideBySidePanesMinSize(c.first, c.second, c.sash), c.sideBySide)
            << c.first.x << "x" << c.first.y << " beside " << c.second.x << "x" << c.second.y;
    }
}

TEST(FrameGeometry, LowerPanelKeepsItsHeightWhenTheFrameResizes)
{
    // The distance a moved sash leaves is the one a later height puts it at again.
    const int kept = SashDistanceFromBottom(600, 322);
    EXPECT_EQ(kept, 278);
    for (const int height : {250, 600, 1080})
        EXPECT_EQ(SashDistanceFromBottom(height, SashPositionFromBottom(height, kept)), kept)
            << height;
    EXPECT_EQ(SashPositionFromBottom(1080, kept), 802);
}
