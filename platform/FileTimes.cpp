// Birth time through statx, with the modification time as the fallback.
#include "FileTimes.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

namespace {

wxDateTime FromTimespec(long long sec, unsigned nsec)
{
    // Whole seconds go in through time_t. Nanoseconds are cut to whole milliseconds: 123456789 ns
    // gives 123 ms, because wxDateTime keeps no finer part.
    wxDateTime t(static_cast<time_t>(sec));
    t.SetMillisecond(static_cast<unsigned short>(nsec / 1000000));
    return t;
}

} // namespace

bool GetCreationTime(const wxString& path, wxDateTime* created)
{
    struct statx sx;
    if (::statx(AT_FDCWD, path.fn_str(), 0, STATX_BTIME | STATX_MTIME, &sx) != 0)
        return false;
    // A file system without birth times leaves STATX_BTIME out of the mask. A birth second of zero
    // is treated the same way, and the modification time stands in.
    if ((sx.stx_mask & STATX_BTIME) && sx.stx_btime.tv_sec != 0)
        *created = FromTimespec(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec);
    else
        *created = FromTimespec(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
    return true;
}

bool GetModificationTime(const wxString& path, wxDateTime* modified)
{
    struct stat st;
    if (::stat(path.fn_str(), &st) != 0)
        return false;
    *modified = FromTimespec(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    return true;
}

} // namespace platform
