// One seeked ffmpeg run for the series, and the checks that let its frames stand for
// those of the full series.
#include "SeekedSeries.h"

#include "FFmpegReport.h"
#include "SeriesFrameChoice.h"
#include "SnapshotCommands.h"
#include "WorkFiles.h"

#include <wx/filefn.h>
#include <wx/tokenzr.h>

namespace {

constexpr double kLeastStep = 4.0;
constexpr long kMostImages = 20;

} // namespace

// Counts only lines inside the section opened by "Input #0,"; any other "Input #", "Output #" or
// "Stream mapping:" line closes it, so streams of later inputs or of outputs are never counted.
int VideoStreamsOfFirstInput(const wxString& ffmpegError)
{
    int streams = 0;
    bool inFirst = false;
    wxStringTokenizer lines(ffmpegError, "\n");
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken();
        if (line.StartsWith("Input #") || line.StartsWith("Output #") ||
            line.StartsWith("Stream mapping:")) {
            inFirst = line.StartsWith("Input #0,");
            continue;
        }
        // Stream lines are indented, so leading blanks are trimmed before the prefix test; a video
        // stream marked as an attached picture is skipped.
        if (inFirst && wxString(line).Trim(false).StartsWith("Stream #0:") &&
            line.Contains(": Video: ") && !line.Contains("(attached pic)"))
            ++streams;
    }
    return streams;
}

bool SeekedSeriesPays(double step, long count)
{
    return step >= kLeastStep && count >= 1 && count <= kMostImages;
}

bool MakeSeekedSeries(const wxString& input, const wxString& size, long count, double step,
                      const wxString& folder)
{
    // A step of 10 gives the text "0.100000" and the clock 1/10; a step so large that the text
    // rounds to zero gives an invalid clock and the full series.
    const SeriesClock clock = SeriesClock::FromRateText(FrameRateText(step));
    if (!clock.IsValid())
        return false;
    wxString err;
    if (RunTool("ffmpeg", SeekedSeriesArguments(input, size, count, clock, folder), &err) == -1)
        return true; // no ffmpeg to start, for this form or the other
    bool complete = VideoStreamsOfFirstInput(ReportWithoutFileName(err, input)) == 1;
    // The loop stops at the first missing file; image k is looked for as thumb(k+2), so image 1 is
    // thumb03.bmp.
    for (long k = 1; complete && k <= count; ++k)
        complete = wxFileExists(folder + wxString::Format("thumb%02ld.bmp", k + 2));
    if (!complete)
        PrintError("Not every frame could be taken from near its time in " + input +
                   "; the whole file is decoded instead.");
    return complete;
}
