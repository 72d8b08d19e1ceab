// Framepick: cuts the thumbnail strip of one media file into numbered JPEG images.
// The main program starts it once per file with a command line and the info file. The
// program is its start: the encoding, the framework and the arguments handed to the run.
#include "ChildProcess.h"
#include "FileNames.h"
#include "SnapshotRun.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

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

    const int code = RunCommandLine(argc, wxTheApp->argv);
    std::fflush(stdout);
    return code;
}
