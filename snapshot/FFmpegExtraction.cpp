// Frames cut with ffmpeg: the single frame of a still picture, the series of a movie
// and the length probe.
#include "FrameExtraction.h"

#include "FFmpegReport.h"
#include "FilePath.h"
#include "SeekedSeries.h"
#include "SnapshotCommands.h"
#include "TempDir.h"
#include "WorkFiles.h"

#include "ProgramPath.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/regex.h>

#include <dlfcn.h>
#include <unistd.h>

int ParseDuration(const wxString& ffmpegError)
{
    // ffmpeg's own line begins with exactly two blanks; the file's tags are written
    // deeper, so a title holding "Duration: 10:00:00" is not read as the length.
    wxRegEx duration("^  (Duration:) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9])",
                     wxRE_EXTENDED | wxRE_NEWLINE);
    if (!duration.Matches(ffmpegError))
        return 0;
    long hours = 0, minutes = 0, seconds = 0;
    duration.GetMatch(ffmpegError, 2).ToLong(&hours);
    duration.GetMatch(ffmpegError, 3).ToLong(&minutes);
    duration.GetMatch(ffmpegError, 4).ToLong(&seconds);
    return static_cast<int>(hours * 3600 + minutes * 60 + seconds);
}

int ExecFFmpeg(const wxString& input, const wxString& size, long count, long seek,
               const wxString& output, int mode, double step)
{
    wxString err;
    RunTool("ffmpeg", FFmpegArguments(input, size, count, seek, output, mode, step), &err);
    if (!output.empty())
        return 0;
    // The report repeats the file's name: "Duration: 00:10:00, start.mp4" is no length.
    return ParseDuration(ReportWithoutFileName(err, input));
}

namespace {

using BmpToJpegFunction = bool (*)(const wxString*, const wxString*);

// The converter of the module beside the program, loaded at its first use; null, after
// a line on standard error, when the module cannot be loaded.
BmpToJpegFunction LoadConverter()
{
    static BmpToJpegFunction converter = []() -> BmpToJpegFunction {
        const wxString module = AddSep(platform::ExecutableFolder()) + "Framepick-images.so";
        void* handle = ::dlopen(module.fn_str(), RTLD_NOW | RTLD_LOCAL);
        void* symbol = handle ? ::dlsym(handle, "FramepickBmpToJpeg") : nullptr;
        if (!symbol) {
            const char* why = ::dlerror();
            PrintError("Cannot convert frames to JPEG: " +
                       wxString::FromUTF8(why ? why : "no converter"));
            return nullptr;
        }
        return reinterpret_cast<BmpToJpegFunction>(symbol);
    }();
    return converter;
}

} // namespace

void BMP2JPEG(const wxString& bmpPath, const wxString& jpegPath)
{
    if (!wxFileExists(bmpPath))
        return;
    if (BmpToJpegFunction convert = LoadConverter())
        convert(&bmpPath, &jpegPath);
}

long ProbeDuration(const wxString& input)
{
    return ExecFFmpeg(input, wxEmptyString, 0, 0, wxEmptyString, CONVERSION_ONE_FRAME, 0);
}

namespace {

// ffmpeg reads the name of a picture that holds a '%' ("a%d.jpg") as the pattern of a
// numbered sequence and finds no file. Such a picture is read through a link in the
// temp folder whose name holds none, with the picture's extension when it is a plain
// one, so that ffmpeg still knows the kind of file. Empty when no link is needed.
wxString PlainNameLink(const wxString& input, const wxString& temp)
{
    if (!input.Contains("%"))
        return wxString();
    wxString link = temp + "still-input";
    const wxString ext = wxFileName(input).GetExt();
    if (!ext.empty() && ext.length() <= 5 && ext.IsAscii() && !ext.Contains("%"))
        link += "." + ext;
    ::unlink(link.fn_str());
    if (::symlink(input.fn_str(), link.fn_str()) != 0) {
        PrintError("Cannot link " + input + " to a plain name in the temp folder.");
        return wxString();
    }
    return link;
}

} // namespace

void MakeSingleImage(const wxString& input, const wxString& size, const wxString& image)
{
    const wxString temp = AddSep(TempDir());
    const wxString bmp = temp + "thumb.bmp";
    const wxString jpg = temp + "thumb.jpg";
    if (!DeleteWorkFiles(WorkFileForm::SingleFrame, temp))
        return;
    const wxString link = PlainNameLink(input, temp);
    ExecFFmpeg(link.empty() ? input : link, size, 1, 0, bmp, CONVERSION_ONE_FRAME, 0);
    if (!link.empty())
        ::unlink(link.fn_str());
    BMP2JPEG(bmp, jpg);
    RemoveWorkFile(bmp);
    MoveReplacing(jpg, image);
}

void MakeImagesWithFFmpeg(const wxString& input, const wxString& size, double step,
                          const wxArrayString& images)
{
    const long count = static_cast<long>(images.size());
    if (count <= 0)
        return;
    const wxString temp = AddSep(TempDir());
    if (!DeleteWorkFiles(WorkFileForm::Series, temp))
        return;
    // The same frames come from a run that decodes a few seconds before each image; the
    // series that decodes the whole file stays for short steps and for files where the
    // seeked frames cannot all be proved.
    if (!SeekedSeriesPays(step, count) || !MakeSeekedSeries(input, size, count, step, temp)) {
        if (!DeleteWorkFiles(WorkFileForm::Series, temp))
            return;
        ExecFFmpeg(input, size, count, 0, EscapePercent(temp) + "thumb%02d.bmp", CONVERSION_SERIES,
                   step);
    }
    for (long k = 1; k <= count; ++k) {
        const wxString frame = temp + wxString::Format("thumb%02ld", k + 2);
        BMP2JPEG(frame + ".bmp", frame + ".jpg");
        RemoveWorkFile(frame + ".bmp");
        MoveReplacing(frame + ".jpg", images[k - 1]);
    }
}

void FillImagesWithExactFrames(const wxString& input, const wxString& size, double step,
                               const std::vector<long>& gaps, const wxArrayString& images)
{
    const wxString temp = AddSep(TempDir());
    if (gaps.empty() || !DeleteWorkFiles(WorkFileForm::Series, temp))
        return;
    std::vector<long> seconds;
    wxArrayString frames; // the series' work-file names, so that a later run clears them
    for (long k : gaps) {
        seconds.push_back(MplayerStartSecond(k - 1, step));
        frames.Add(wxString::Format("thumb%02ld", k + 2));
    }
    wxArrayString names;
    for (const wxString& frame : frames)
        names.Add(frame + ".bmp");
    wxString err;
    RunTool("ffmpeg", ExactFrameArguments(input, size, seconds, names, temp), &err);
    for (size_t i = 0; i < gaps.size(); ++i) {
        const wxString frame = temp + frames[i];
        BMP2JPEG(frame + ".bmp", frame + ".jpg");
        RemoveWorkFile(frame + ".bmp");
        MoveReplacing(frame + ".jpg", images[gaps[i] - 1]);
    }
}
