// Clip and picture fixtures through the system ffmpeg.
#include "MediaFixtures.h"
#include "SyncExecute.h"

#include <wx/regex.h>

// The overloads without a report pass a local one and discard it, so a single implementation
// builds every command.
bool RunFfmpeg(const wxArrayString& args)
{
    wxString report;
    return RunFfmpeg(args, &report);
}

// -nostdin keeps ffmpeg off the test's standard input, -y overwrites an existing output, and
// -loglevel error leaves only errors in err; report is cleared first and filled only on failure,
// with the quoted command, the exit code and the error text.
bool RunFfmpeg(const wxArrayString& args, wxString* report)
{
    wxArrayString argv;
    argv.Add("ffmpeg");
    argv.Add("-nostdin");
    argv.Add("-y");
    argv.Add("-loglevel");
    argv.Add("error");
    for (const wxString& a : args)
        argv.Add(a);
    wxString out, err;
    const long code = SyncExecute(argv, &out, &err, true);
    report->clear();
    if (code != 0)
        *report =
            QuoteCommandLine(argv) + "\nexited with " + wxString::Format("%ld", code) + ":\n" + err;
    return code == 0;
}

bool MakeClip(const wxString& path, const ClipOptions& options)
{
    wxString report;
    return MakeClip(path, options, &report);
}

bool MakeClip(const wxString& path, const ClipOptions& o, wxString* report)
{
    wxArrayString args;
    // For example, source "testsrc", 2 seconds, 320x240 at 25 gives
    // "testsrc=duration=2:size=320x240:rate=25".
    wxString video = wxString::Format("%s=duration=%d:size=%dx%d:rate=%d", o.source, o.seconds,
                                      o.width, o.height, o.rate);
    // drawtext burns the running time into each frame at 10,10; the escaped colon stops the filter
    // parser from splitting the pts expansion.
    if (o.timestamp)
        video += ",drawtext=fontfile=/usr/share/fonts/truetype/dejavu/"
                 "DejaVuSans.ttf:text='%{pts\\:hms}':x=10:y=10:fontsize=24:fontcolor=white:box=1:"
                 "boxcolor=black";
    args.Add("-f");
    args.Add("lavfi");
    args.Add("-i");
    args.Add(video);
    if (o.audio) {
        args.Add("-f");
        args.Add("lavfi");
        args.Add("-i");
        // A second lavfi input, a 440 Hz sine as long as the video, adds the audio stream.
        args.Add(wxString::Format("sine=frequency=440:duration=%d", o.seconds));
    }
    // The codecs follow the lowercased extension, so ".WMV" matches too; anything other than wmv,
    // avi or a transport stream gets H.264 with the ultrafast preset, in the container ffmpeg
    // picks from the extension.
    const wxString ext = path.AfterLast('.').Lower();
    if (ext == "wmv") {
        args.Add("-c:v");
        args.Add("wmv2");
        if (o.audio) {
            args.Add("-c:a");
            args.Add("wmav2");
        }
    } else if (ext == "avi") {
        args.Add("-c:v");
        args.Add("mpeg4");
        if (o.audio) {
            args.Add("-c:a");
            args.Add("mp3");
        }
    } else if (ext == "mts" || ext == "m2ts" || ext == "ts") {
        args.Add("-c:v");
        args.Add("libx264");
        args.Add("-pix_fmt");
        args.Add("yuv420p");
        if (o.audio) {
            args.Add("-c:a");
            args.Add("aac");
        }
        // The transport stream container is named outright instead of being left to the extension.
        args.Add("-f");
        args.Add("mpegts");
    } else {
        args.Add("-c:v");
        args.Add("libx264");
        args.Add("-pix_fmt");
        args.Add("yuv420p");
        args.Add("-preset");
        args.Add("ultrafast");
        if (o.audio) {
            args.Add("-c:a");
            args.Add("aac");
        }
    }
    args.Add(path);
    return RunFfmpeg(args, report);
}

bool MakeStill(const wxString& path, int width, int height)
{
    wxString report;
    return MakeStill(path, width, height, &report);
}

bool MakeStill(const wxString& path, int width, int height, wxString* report)
{
    wxArrayString args;
    args.Add("-f");
    args.Add("lavfi");
    args.Add("-i");
    args.Add(wxString::Format("testsrc=size=%dx%d", width, height));
    // One frame of the test pattern is written, in the format the extension of path selects.
    args.Add("-frames:v");
    args.Add("1");
    args.Add(path);
    return RunFfmpeg(args, report);
}

bool ImageSize(const wxString& path, int* width, int* height)
{
    wxArrayString argv;
    argv.Add("ffmpeg");
    argv.Add("-nostdin");
    argv.Add("-hide_banner");
    argv.Add("-i");
    argv.Add(path);
    wxString out, err;
    // The exit code is ignored: given only an input, ffmpeg fails for want of an output, yet it
    // still prints the stream details to standard error.
    SyncExecute(argv, &out, &err, true);
    // The greedy [^\n]* takes the last ", WxH" on the first "Video:" line; for example, "Video:
    // png, rgb24, 640x480, 25 tbr" gives 640 and 480.
    wxRegEx size("Video: [^\n]*, ([0-9]+)x([0-9]+)");
    if (!size.Matches(err))
        return false;
    long w = 0, h = 0;
    size.GetMatch(err, 1).ToLong(&w);
    size.GetMatch(err, 2).ToLong(&h);
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}
