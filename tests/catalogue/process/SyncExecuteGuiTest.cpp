// A synchronous run keeps the windows working: timers fire and windows stay enabled.
#include "SyncExecute.h"

#include "EventPump.h"
#include "StringList.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/timer.h>

TEST(SyncExecuteInWindowedProgram, TimersFireWhileAChildRuns)
{
    TempFolder folder("sync");
    const wxString note = folder.File("tick");
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "waiting");
    frame->Show();
    int ticks = 0;
    wxTimer timer(frame);
    // Each tick notes whether the window can be used, in a file put in place whole.
    frame->Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ++ticks;
        {
            wxFFile part(note + ".part", "w");
            part.Write(frame->IsEnabled() ? wxString("enabled\n") : wxString("disabled\n"));
        }
        wxRenameFile(note + ".part", note, true);
    });
    timer.Start(50);

    // The child ends only once a tick has written its note, and shows the note: the run
    // can end only when a tick was handled while it waited.
    wxString out, err;
    const long code = SyncExecute(
        Strings({"sh", "-c", "while [ ! -e \"$1\" ]; do sleep 0.01; done; cat \"$1\"", "sh", note}),
        &out, &err, true, kEffectDeadlineMs);
    timer.Stop();

    EXPECT_EQ(code, 0) << "no tick was handled while the child waited (" << ticks
                       << " ticks); its error output: " << err;
    EXPECT_EQ(out, "enabled\n") << "what the tick saw";
    EXPECT_GE(ticks, 1);
    frame->Destroy();
}

#include "Screenshot.h"
#include "TextPrinter.h"
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/sizer.h>

TEST(Screenshot, WritesThePictureOfAWindow)
{
    wxFrame* frame =
        new wxFrame(nullptr, wxID_ANY, "screenshot", wxPoint(40, 40), wxSize(300, 120));
    new wxButton(frame, wxID_ANY, "A button");
    frame->Show();
    ASSERT_TRUE(SaveScreenshot(frame, "support_screenshot"))
        << "the window never reached the screen, or import failed";
    EXPECT_TRUE(wxFileExists(wxString(REELKEEP_SCREENSHOT_DIR) + "/support_screenshot.png"))
        << REELKEEP_SCREENSHOT_DIR;
    frame->Destroy();
}
