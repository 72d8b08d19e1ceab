// A synchronous run keeps the windows working: timers fire and windows stay enabled.
#include "SyncExecute.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/timer.h>

TEST(SyncExecuteInWindowedProgram, TimersFireWhileAChildRuns)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "waiting");
    frame->Show();
    int ticks = 0;
    bool enabledDuringRun = false;
    // The timer sends its events to the frame, where the handler bound below counts them.
    wxTimer timer(frame);
    frame->Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ++ticks;
        // Holds the state seen at the latest tick, which comes while the child sleeps.
        enabledDuringRun = frame->IsEnabled();
    });
    timer.Start(50);

    wxArrayString argv;
    argv.Add("sleep");
    argv.Add("0.6");
    wxString out, err;
    // 0.6 seconds of sleep leave a 50 ms timer room for about twelve ticks; three are enough to
    // show the event loop kept running.
    EXPECT_EQ(SyncExecute(argv, &out, &err), 0);
    timer.Stop();

    EXPECT_GE(ticks, 3);
    EXPECT_TRUE(enabledDuringRun);
    frame->Destroy();
}

#include "Screenshot.h"
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/sizer.h>

TEST(Screenshot, WritesThePictureOfAWindow)
{
    wxFrame* frame =
        new wxFrame(nullptr, wxID_ANY, "screenshot", wxPoint(40, 40), wxSize(300, 120));
    new wxButton(frame, wxID_ANY, "A button");
    frame->Show();
    ASSERT_TRUE(SaveScreenshot(frame, "support_screenshot"));
    // The picture is expected in REELKEEP_SCREENSHOT_DIR under the given name with ".png" added.
    EXPECT_TRUE(wxFileExists(wxString(REELKEEP_SCREENSHOT_DIR) + "/support_screenshot.png"));
    frame->Destroy();
}
