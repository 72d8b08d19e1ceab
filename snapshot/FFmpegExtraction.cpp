// Frames cut with ffmpeg: the single frame of a still picture, the series of a movie
// and the length probe.
#include "FrameExtraction.h"

#include "SnapshotCommands.h"
#include "Util.h"
#include "WorkFiles.h"

#include "ProgramPath.h"

#include <wx/filefn.h>
#include <wx/regex.h>

#include <dlfcn.h>

int ParseDuration(const wxString& ffmpegError)
{
    wxRegEx duration("(Duration:) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9])", wxRE_EXTENDED);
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
    return ParseDuration(err);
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

void MakeSingleImage(const wxString& input, const wxString& size, const wxString& image)
{
    const wxString temp = AddSep(TempDir());
    const wxString bmp = temp + "thumb.bmp";
    const wxString jpg = temp + "thumb.jpg";
    if (!DeleteWorkFiles(WorkFileForm::SingleFrame, temp))
        return;
    ExecFFmpeg(input, size, 1, 0, bmp, CONVERSION_ONE_FRAME, 0);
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
    ExecFFmpeg(input, size, count, 0, EscapePercent(temp) + "thumb%02d.bmp", CONVERSION_SERIES,
               step);
    for (long k = 1; k <= count; ++k) {
        const wxString frame = temp + wxString::Format("thumb%02ld", k + 2);
        BMP2JPEG(frame + ".bmp", frame + ".jpg");
        RemoveWorkFile(frame + ".bmp");
        MoveReplacing(frame + ".jpg", images[k - 1]);
    }
}
