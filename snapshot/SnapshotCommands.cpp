// The argument vectors Framepick gives ffmpeg and mplayer.
#include "SnapshotCommands.h"

#include "FileNames.h"
#include "SeriesFrameChoice.h"

#include <algorithm>

namespace {

// Each input starts this many seconds before its image's time, so that the frame before
// the image's frame is decoded too, and ends this many seconds after it: by then the
// frame has passed or cannot be proved.
constexpr double kSeekLead = 1.0;
constexpr double kCheckWindow = 1.0;
// Decoder threads per input: the inputs are decoded one after another, and more threads
// than this cost more than they gain on a short stretch of frames.
const char* const kDecoderThreads = "2";

} // namespace

wxString FrameRateText(double step) { return wxString::FromCDouble(1.0 / step, 6); }

long MplayerStartSecond(long j, double step)
{
    if (j == 0)
        return step > 4 ? 4 : 0;
    return static_cast<long>(j * step);
}

wxArrayString FFmpegArguments(const wxString& input, const wxString& size, long count, long seek,
                              const wxString& output, int mode, double step)
{
    wxArrayString args;
    if (seek > 0) {
        args.Add("-ss");
        args.Add(wxString::Format("%ld", seek));
    }
    args.Add("-i");
    args.Add(input);
    if (output.empty())
        return args;
    args.Add("-vframes");
    if (mode == CONVERSION_SERIES) {
        args.Add(wxString::Format("%ld", count + 2));
        args.Add("-f");
        args.Add("image2");
        args.Add("-r");
        args.Add(FrameRateText(step));
    } else {
        args.Add("1");
        args.Add("-f");
        args.Add("image2");
        args.Add("-r");
        args.Add("1");
    }
    if (!size.empty()) {
        args.Add("-s");
        args.Add(size);
    }
    args.Add(output);
    return args;
}

// One image of the given size (or the input's) into one plain file name, taken as it is:
// no '%' in the folder is read as a pattern.
static void AddImageOutput(wxArrayString& args, const wxString& size, const wxString& path)
{
    if (!size.empty()) {
        args.Add("-s");
        args.Add(size);
    }
    args.Add("-f");
    args.Add("image2");
    args.Add("-update");
    args.Add("1");
    args.Add(path);
}

wxArrayString SeekedSeriesArguments(const wxString& input, const wxString& size, long count,
                                    const SeriesClock& clock, const wxString& folder)
{
    wxArrayString args;
    args.Add("-copyts");
    args.Add("-start_at_zero");
    for (long k = 1; k <= count; ++k) {
        args.Add("-threads");
        args.Add(kDecoderThreads);
        args.Add("-noaccurate_seek");
        args.Add("-ss");
        args.Add(wxString::FromCDouble(std::max(0.0, clock.ImageTime(k) - kSeekLead), 3));
        args.Add("-i");
        args.Add(input);
    }
    for (long k = 1; k <= count; ++k) {
        args.Add("-map");
        args.Add(wxString::Format("%ld:V:0", k - 1));
        args.Add("-vf");
        args.Add(ImageFrameFilter(clock, k, clock.ImageTime(k) + kCheckWindow));
        args.Add("-frames:v");
        args.Add("1");
        args.Add("-fps_mode");
        args.Add("passthrough");
        AddImageOutput(args, size, folder + wxString::Format("thumb%02ld.bmp", k + 2));
    }
    return args;
}

wxArrayString ExactFrameArguments(const wxString& input, const wxString& size,
                                  const std::vector<long>& seconds, const wxArrayString& names,
                                  const wxString& folder)
{
    wxArrayString args;
    for (long second : seconds) {
        args.Add("-threads");
        args.Add(kDecoderThreads);
        args.Add("-ss");
        args.Add(wxString::Format("%ld", second));
        args.Add("-i");
        args.Add(input);
    }
    for (size_t i = 0; i < seconds.size() && i < names.size(); ++i) {
        args.Add("-map");
        args.Add(wxString::Format("%zu:V:0", i));
        args.Add("-frames:v");
        args.Add("1");
        AddImageOutput(args, size, folder + names[i]);
    }
    return args;
}

wxArrayString MplayerArguments(const wxString& input, const wxString& size, long count, double step,
                               long method, const wxString& folder)
{
    wxArrayString args;
    args.Add("-endpos");
    args.Add(method == 1 ? "36" : "12");
    args.Add("-vo");
    args.Add("jpeg:quality=75:outdir=" + MplayerQuotedValue(folder));
    args.Add("-vf");
    args.Add("framestep=I");
    args.Add("-frames");
    args.Add("1");
    args.Add("-ao");
    args.Add("null");
    wxString scale = size;
    scale.Replace("x", ":");
    args.Add("-vf");
    args.Add("scale=" + scale);
    for (long j = 0; j < count; ++j) {
        args.Add(input);
        args.Add("-ss");
        args.Add(wxString::Format("%ld", MplayerStartSecond(j, step)));
    }
    return args;
}

wxString MplayerQuotedValue(const wxString& value)
{
    // Counted in the bytes that mplayer gets: a folder name that is not UTF-8 keeps its own.
    return wxString::Format("%%%zu%%", platform::FileNameBytes(value).size()) + value;
}

wxString EscapePercent(const wxString& text)
{
    wxString escaped = text;
    escaped.Replace("%", "%%");
    return escaped;
}
