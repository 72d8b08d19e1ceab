// In the windowed program the conversion's timer ticks and its end arrive through the GTK loop.
#include "EventPump.h"
#include "FFmpegConverter.h"
#include "VideoInfoProcess.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <vector>

TEST(FFmpegConverterInWindowedProgram, TicksAndEndReachTheWindow)
{
    // Freed with Destroy at the end, not with delete.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "converting");
    frame->Show();
    std::vector<int> ids;
    int ticks = 0;
    frame->Bind(CONVERT_COMMAND_EVENT, [&](wxThreadEvent& e) { ids.push_back(e.GetId()); });
    frame->Bind(
        wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; }, ID_CONVERT_TIMER);

    FFmpegConverter converter(frame);
    ConvertParam param;
    param.m_command.Add("sh");
    param.m_command.Add("-c");
    // Writes a Duration line to standard error and then runs for 2.5 s, long enough for the two
    // timer ticks expected below.
    param.m_command.Add("printf '  Duration: 00:00:04.00\\n' >&2; sleep 2.5");
    ASSERT_TRUE(converter.Execute(&param));
    // Runs the GTK loop until all three events have arrived, with 15000 as the limit.
    ASSERT_TRUE(PumpUntil([&] { return ids.size() == 3; }, 15000));
    EXPECT_EQ(ids, (std::vector<int>{ID_CONVERT_START, ID_CONVERT_RESULT, ID_CONVERT_END}));
    EXPECT_GE(ticks, 2);
    // Once the end event has been handled, the global process pointer is null again.
    EXPECT_EQ(g_ffmpegProcess, nullptr);
    frame->Destroy();
}
