// The media probe: file facts from the file system, length and streams from ffmpeg.
#include "VideoInfoProcess.h"

#include "FFmpegReport.h"
#include "FilePath.h"
#include "FileTimes.h"
#include "OniRegEx.h"
#include "SyncExecute.h"

#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/intl.h>

#include <sys/stat.h>

namespace {

const uint64_t kSmallestMediaFile = 1024;

wxString TimeText(const wxDateTime& time)
{
    return time.IsValid() ? time.Format("%Y-%m-%d %H:%M:%S") : wxString();
}

// The group of the first of all matches of pattern in the probe's report, else fallback.
wxString FirstMatch(const wxString& pattern, const wxString& report, int group,
                    const wxString& fallback)
{
    wxArrayString matches;
    if (OnigRegGetMatch_all(pattern, report, group, &matches) == 0)
        return fallback;
    return matches[0];
}

// An absolute path, so that ffmpeg reads a name such as "-y.avi" as the file it is.
wxString AbsolutePath(const wxString& path)
{
    if (path.StartsWith("/"))
        return path;
    return AddSep(wxGetCwd()) + path;
}

} // namespace

bool VideoInfoProcess::GetVideoInfoFromFile(const wxString& path, MovieRec& rec,
                                            const wxString& programFolder, long timeLimitMs)
{
    return ProbeFile(path, rec, programFolder, timeLimitMs, SyncWait());
}

bool VideoInfoProcess::GetVideoInfoFromFile(const wxString& path, MovieRec& rec,
                                            const wxString& programFolder,
                                            const std::atomic<bool>& cancel, long timeLimitMs)
{
    SyncWait how;
    how.dispatchEvents = false;
    how.cancel = &cancel;
    return ProbeFile(path, rec, programFolder, timeLimitMs, how);
}

bool VideoInfoProcess::ProbeFile(const wxString& path, MovieRec& rec, const wxString& programFolder,
                                 long timeLimitMs, const SyncWait& how)
{
    const wxString media = AbsolutePath(path);
    struct stat st;
    if (::stat(media.fn_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    if (size < kSmallestMediaFile)
        return false;

    rec[MovieRec::MOVIE_SIZE] = wxString::Format("%llu", static_cast<unsigned long long>(size));

    wxDateTime modified, created;
    platform::GetModificationTime(media, &modified);
    platform::GetCreationTime(media, &created);
    rec[MovieRec::REGIST_DATE] = TimeText(wxDateTime::Now());
    rec[MovieRec::LAST_DATE] = TimeText(modified);
    rec[MovieRec::FILE_DATE] = TimeText(created);

    wxArrayString argv;
    argv.Add(FilePath::Combine(programFolder, "cores/ffmpeg"));
    argv.Add("-i");
    argv.Add(media);
    wxString out, report;
    // A file can keep ffmpeg waiting for ever (a playlist that names a FIFO); it must
    // not hold up the registration of the others.
    const long code = SyncExecute(argv, &out, &report, timeLimitMs, how);
    if (code == kSyncExecuteTimedOut || code == kSyncExecuteCancelled)
        return false;
    report = ReportWithoutFileName(report, media);

    // The length and the streams come from ffmpeg's own lines, "  Duration: " and
    // "  Stream #", which begin with exactly two blanks: the file's tags are written
    // deeper ("    title           : ..."), so a title or comment holding the same words
    // cannot fake them. "." matches line ends, so the length runs from "Input #0, " to
    // the first such duration.
    const wxString duration =
        FirstMatch("Input #0, (.*?),.*?\n  Duration: ([0-9][0-9]:[0-9][0-9]:[0-9][0-9])", report, 2,
                   wxString());
    rec[MovieRec::MOVIE_LENGTH] = duration.empty() ? wxString("-1") : hhmmssToSec(duration);
    rec[MovieRec::VIDEO] =
        FirstMatch("\n  Stream #[^\n]*?: Video: ([^\n]*)", report, 1, _("No Video"));
    rec[MovieRec::AUDIO] =
        FirstMatch("\n  Stream #[^\n]*?: Audio: ([^\n]*)", report, 1, _("No Audio"));
    return true;
}

wxString VideoInfoProcess::hhmmssToSec(const wxString& text)
{
    // Leading decimal digits of two characters; anything else counts as 0.
    auto field = [&text](size_t at) {
        long value = 0;
        for (size_t i = at; i < at + 2 && i < text.length(); ++i) {
            const wxUniChar c = text[i];
            if (c < '0' || c > '9')
                break;
            value = value * 10 + (c.GetValue() - '0');
        }
        return value;
    };
    return wxString::Format("%ld", field(0) * 3600 + field(3) * 60 + field(6));
}
