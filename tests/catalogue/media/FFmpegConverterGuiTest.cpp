// In the windowed program the conversion's timer ticks and its end arrive through the GTK loop.
#include "EventPump.h"
#include "FFmpegConverter.h"
#include "TempFolder.h"
#include "TextPrinter.h"
#include "VideoInfoProcess.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/frame.h>

#include <vector>

TEST(FFmpegConverterInWindowedProgram, TicksAndEndReachTheWindow)
{
    TempFolder folder("converting");
    const wxString note = folder.File("ticks");
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "converting");
    frame->Show();
    FFmpegConverter converter(frame);
    std::vector<int> ids;
    std::vector<wxString> progress; // what each tick read
    int ticksWithProgress = 0;
    frame->Bind(CONVERT_COMMAND_EVENT, [&](wxThreadEvent& e) { ids.push_back(e.GetId()); });
    // Each tick reads the progress, as the main window does, and notes in a file (put in
    // place whole) how many ticks have read it from the stand-in's report.
    frame->Bind(
        wxEVT_TIMER,
        [&](wxTimerEvent&) {
            double percent = 0;
            long seconds = 0;
            progress.push_back(converter.GetConvertProgress(percent, seconds));
            if (progress.back() == "ffmpeg 25.0 % Converted")
                ++ticksWithProgress;
            {
                wxFFile part(note + ".part", "w");
                part.Write(wxString::Format("%d", ticksWithProgress));
            }
            wxRenameFile(note + ".part", note, true);
        },
        ID_CONVERT_TIMER);

    // A stand-in for ffmpeg that reports a length and a time, then ends only after the
    // second tick that read them: the conversion's timer ticks on while it runs.
    ConvertParam param;
    param.m_command.Add("sh");
    param.m_command.Add("-c");
    param.m_command.Add("printf '  Duration: 00:00:04.00\\ntime=00:00:01.00 \\r' >&2; "
                        "until [ \"$(cat \"$1\" 2>/dev/null || echo 0)\" -ge 2 ]; do sleep 0.01; "
                        "done");
    param.m_command.Add("sh");
    param.m_command.Add(note);
    ASSERT_TRUE(converter.Execute(&param));
    ASSERT_TRUE(PumpUntil([&] { return ids.size() == 3; }))
        << ids.size() << " events; " << progress.size() << " ticks, " << ticksWithProgress
        << " of them with the progress";
    EXPECT_EQ(ids, (std::vector<int>{ID_CONVERT_START, ID_CONVERT_RESULT, ID_CONVERT_END}));
    EXPECT_GE(ticksWithProgress, 2) << progress.size() << " ticks";
    EXPECT_EQ(g_ffmpegProcess, nullptr);
    frame->Destroy();
}
