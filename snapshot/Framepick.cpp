// Framepick: cuts the thumbnail strip of one media file into numbered JPEG images.
// The main program starts it once per file with a command line and the info file.
#include "ChildProcess.h"
#include "CreateID128.h"
#include "FileNames.h"
#include "FilePath.h"
#include "FrameExtraction.h"
#include "InfoFile.h"
#include "SnapshotOptions.h"
#include "TempDir.h"
#include "WorkFiles.h"

#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/filefn.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Arguments and file names arrive in the system's multibyte encoding; without a
// configured locale that is taken to be UTF-8, the encoding of file names here.
void UseSystemEncoding()
{
    const char* locale = std::setlocale(LC_CTYPE, "");
    if (!locale || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

// The program arguments as wide texts. Names are read as file names are: a name that
// is not UTF-8 (one Latin-1 byte) keeps its bytes, and so names the same file when it
// reaches the file system or a tool.
class WideArguments {
public:
    WideArguments(int argc, char** argv)
    {
        for (int i = 0; i < argc; ++i)
            m_texts.push_back(platform::FileNameText(argv[i]).ToStdWstring());
        for (std::wstring& t : m_texts)
            m_pointers.push_back(t.data());
        m_pointers.push_back(nullptr);
    }
    wchar_t** Get() { return m_pointers.data(); }

private:
    std::vector<std::wstring> m_texts;
    std::vector<wchar_t*> m_pointers;
};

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

int Run(SnapshotOptions o)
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

} // namespace

int main(int argc, char** argv)
{
    // Ended by a signal, Framepick ends the ffmpeg or mplayer it runs too. The main
    // program's Stop kills Framepick's whole process group, where its tools run as well.
    platform::EndChildrenOnTerminationSignals();
    // A main program that goes away before the run ends stops reading its lines; the
    // run still goes on to make its images.
    std::signal(SIGPIPE, SIG_IGN);
    UseSystemEncoding();
    WideArguments wide(argc, argv);
    wxInitializer initializer(argc, wide.Get());
    if (!initializer.IsOk()) {
        std::fputs("Failed to initialize the wxWidgets library, aborting.", stderr);
        return -1;
    }
    platform::UseFileNameConversion();
    wxLog::DisableTimestamp();

    wxCmdLineParser parser(cmdLineDesc, argc, wxTheApp->argv);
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
    const int code = Run(ReadOptions(parser));
    std::fflush(stdout);
    return code;
}
