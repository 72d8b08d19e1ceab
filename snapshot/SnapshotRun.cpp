// The run of one command line.
#include "SnapshotRun.h"

#include "CreateID128.h"
#include "FilePath.h"
#include "FrameExtraction.h"
#include "InfoFile.h"
#include "TempDir.h"
#include "WorkFiles.h"

#include <wx/cmdline.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <cstdint>

namespace {

void PrintSummary(const SnapshotOptions& o)
{
    PrintLine("app name: " + o.appname);
    PrintLine("Input files: " + o.input);
    PrintLine(wxString::Format("input movie duration(sec):\t%ld", o.duration));
    PrintLine("output dir:\t" + o.output);
    PrintLine("output image id:\t" + o.id);
    PrintLine("output image size (WxH):\t" + o.size);
    PrintLine(wxString::Format("output image counts:\t%ld", o.counts));
    PrintLine(wxString::Format("snapshot method:\t%ld", o.method));
    PrintLine("overwrite exist file:\tno");
}

// True, after saying so, when the image that ends the run is already there.
bool AlreadyMade(const wxString& image)
{
    if (!wxFileExists(image))
        return false;
    PrintLine(image + " is already exist.");
    return true;
}

// The tools get an absolute path, so that no input name can be read as an option; the
// name itself is kept as it is ("~" and ".." are the file system's to read).
wxString AbsoluteInput(const wxString& input)
{
    if (input.StartsWith("/"))
        return input;
    return AddSep(wxGetCwd()) + input;
}

// Ends a run that must not go on, after a line on standard error that says why.
int Refuse(const wxString& why)
{
    PrintError(why);
    return -1;
}

} // namespace

int RunCommandLine(int argc, wxChar** argv)
{
    wxCmdLineParser parser(cmdLineDesc, argc, argv);
    switch (parser.Parse(true)) {
    case -1:
        wxLogMessage("Help was given, terminating.");
        return -1;
    case 0:
        break;
    default:
        wxLogMessage("Syntax error detected, aborting.");
        return -1;
    }
    return RunSnapshot(ReadOptions(parser));
}

int RunSnapshot(SnapshotOptions o)
{
    wxString refusal = RefusalOfOptions(o);
    if (refusal.empty())
        refusal = RefusalOfInput(o.input);
    if (!refusal.empty())
        return Refuse(refusal);

    if (o.duration == -1)
        o.duration = ProbeDuration(AbsoluteInput(o.input));
    if (o.duration < 0)
        return -1;
    if (o.duration == 0)
        o.counts = 1;

    if (o.id.empty()) {
        unsigned char bytes[16];
        uint64_t size = 0;
        o.id = CreateID128::CreateIDFromStart(o.input, bytes, 16, &size);
    }

    PrintSummary(o);
    const double step = static_cast<double>(o.duration) / static_cast<double>(o.counts);

    if (ReadInfoFile(InfoFilePath(), &o.output, &o.input)) {
        refusal = RefusalOfInput(o.input);
        if (!refusal.empty())
            return Refuse(refusal);
    }
    if (o.output.empty()) // AddSep would make it the root folder
        return Refuse("output dir is empty; no images are made.");
    o.method = MethodForInput(o.input, o.method);
    const wxString input = AbsoluteInput(o.input);
    MakeTempDir();

    if (o.duration == 0) {
        const wxString image = ImageName(o.output, o.id, 1);
        if (!AlreadyMade(image))
            MakeSingleImage(input, o.size, image);
        return 0;
    }
    if (AlreadyMade(ImageName(o.output, o.id, o.counts)))
        return 0;
    const wxArrayString images = ImageNames(o.output, o.id, o.counts);
    if (o.method >= 10)
        MakeImagesWithFFmpeg(input, o.size, step, images);
    else
        MakeImagesWithMplayer(input, o.size, step, o.method, images);
    return 0;
}
