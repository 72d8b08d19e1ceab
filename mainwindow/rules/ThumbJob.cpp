// The names, bytes and placeholders of one thumbnail job.
#include "ThumbJob.h"

#include "FileNames.h"
#include "FilePath.h"
#include "ProgramPath.h"
#include "ReplaceFile.h"
#include "ThumbLayout.h"

#include <wx/filefn.h>
#include <wx/log.h>

#include <climits>
#include <cmath>

const char* const kInfoFileName = "_info.Clipfolio.utf8.txt";
const char* const kCommandLogName = "CommandLog.txt";

namespace {

// A line of file names: their bytes as the system keeps them (UTF-8 for every name that
// is UTF-8), so that the tool reads back the same file.
std::string NameLine(const wxString& text) { return platform::FileNameBytes(text) + "\r\n"; }

wxString Quoted(const wxString& text) { return "\"" + text + "\""; }

} // namespace

std::string InfoFileBytes(const wxString& outputFolder, const wxString& moviePath)
{
    return NameLine(outputFolder) + NameLine(moviePath);
}

ThumbJob ThumbJob::FromRecord(const MovieRec& rec, const ThumbStyle& style,
                              const wxString& thumbRoot, const wxString& programDir, int method)
{
    ThumbJob job;
    job.m_movie_path = rec[MovieRec::MOVIE_PATH];
    job.m_fingerprint = rec[MovieRec::MOVIE_NAME];
    job.m_duration = ParseLength(rec[MovieRec::MOVIE_LENGTH]);
    job.m_style = style;
    job.m_thumb_root = thumbRoot;
    job.m_program_dir = programDir;
    job.m_method = method;
    return job;
}

double ThumbJob::ParseLength(const wxString& length)
{
    double value = 0;
    if (!length.ToCDouble(&value))
        return 0;
    return value;
}

wxString ThumbJob::SizeText() const { return ThumbLayout::SizeText(m_style); }

wxString ThumbJob::StyleDir() const { return ThumbLayout::StyleDir(m_thumb_root, m_style); }

wxString ThumbJob::OutputDir() const
{
    return ThumbLayout::FingerprintDir(StyleDir(), m_fingerprint);
}

wxString ThumbJob::MovieFolder() const
{
    const int slash = m_movie_path.Find('/', true);
    return slash == wxNOT_FOUND ? wxString() : m_movie_path.Left(slash + 1);
}

wxString ThumbJob::ImagePath(int k) const
{
    return ThumbLayout::ImagePath(StyleDir(), m_fingerprint, k);
}

bool ThumbJob::IsComplete() const { return wxFileExists(ImagePath(Count())); }

wxString ThumbJob::ProgramPath() const
{
    return FilePath::Combine(m_program_dir, "cores/Framepick.exe");
}

wxString ThumbJob::ProgramToRun() const { return platform::ResolveProgram(ProgramPath()); }

long ThumbJob::DurationArgument() const
{
    // A length that no long can hold is as good as unknown: the tool finds it itself.
    if (!std::isfinite(m_duration) || m_duration <= LONG_MIN || m_duration >= LONG_MAX)
        return -1;
    return static_cast<long>(m_duration);
}

wxArrayString ThumbJob::Arguments() const
{
    wxArrayString argv;
    argv.Add(ProgramToRun());
    argv.Add("-a");
    argv.Add("Clipfolio.app");
    argv.Add("-m");
    argv.Add(wxString::Format("%d", m_method));
    argv.Add("-d");
    argv.Add(wxString::Format("%ld", DurationArgument()));
    argv.Add("-c");
    argv.Add(wxString::Format("%d", Count()));
    argv.Add("-s");
    argv.Add(SizeText());
    argv.Add("-o");
    argv.Add(OutputDir());
    argv.Add("-i");
    argv.Add(m_fingerprint);
    argv.Add(m_movie_path);
    return argv;
}

wxString ThumbJob::CommandText() const
{
    const wxArrayString argv = Arguments();
    wxString line = Quoted(argv[0]);
    for (size_t i = 1; i + 1 < argv.size(); ++i)
        line += " " + (argv[i - 1] == "-o" ? Quoted(argv[i]) : argv[i]);
    return line + " " + Quoted(argv.Last());
}

std::string ThumbJob::InfoFileBytes() const { return ::InfoFileBytes(OutputDir(), m_movie_path); }

std::string ThumbJob::CommandLogBytes() const { return NameLine(CommandText()); }

int ThumbJob::FillMissingImages() const
{
    const wxString placeholder = FilePath::Combine(m_program_dir, "error.jpg");
    wxLogNull quiet; // a missing placeholder leaves the images missing: the next run retries
    int missing = 0;
    for (int k = 1; k <= Count(); ++k) {
        const wxString image = ImagePath(k);
        if (wxFileExists(image))
            continue;
        // Copied beside the image and renamed into place: never half a picture.
        if (!wxFileExists(placeholder) ||
            !platform::ReplaceFileWithCopyOf(platform::FileNameBytes(image),
                                             platform::FileNameBytes(placeholder)))
            ++missing;
    }
    return missing;
}
