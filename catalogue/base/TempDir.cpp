// The private folder and its temp folder: made private, emptied without following links.
#include "TempDir.h"

#include "FilePath.h"

#include <wx/utils.h>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

wxString PrivateDir() { return AddSep(AddSep(wxGetHomeDir()) + ".Reelkeep10.dir"); }

wxString TempDir() { return PrivateDir() + "temp/"; }

namespace {

// A trailing separator is removed, except on "/" itself.
bool MakePrivateFolder(const wxString& path)
{
    wxString folder = path;
    if (folder.length() > 1 && folder.EndsWith("/"))
        folder.RemoveLast();
    // EEXIST is accepted, so an existing folder passes and is then checked.
    if (::mkdir(folder.fn_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    // lstat makes sure the path is a real folder and not a link to one.
    if (::lstat(folder.fn_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    ::chmod(folder.fn_str(), 0700);
    return true;
}

// Removes the files and links below the folder open as dirFd, keeping the folders;
// never follows a link.
void RemoveEntriesAt(int dirFd)
{
    // fdopendir takes ownership of dirFd, so closedir closes it; only on failure is it closed
    // here.
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    while (dirent* entry = ::readdir(dir)) {
        if (!std::strcmp(entry->d_name, ".") || !std::strcmp(entry->d_name, ".."))
            continue;
        struct stat st;
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            // O_NOFOLLOW refuses a link put here after the fstatat check. The recursive call owns
            // sub and closes it.
            int sub = ::openat(::dirfd(dir), entry->d_name,
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0)
                RemoveEntriesAt(sub);
        } else {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

} // namespace

// The temp folder is only made when the private folder succeeded.
bool MakeTempDir() { return MakePrivateFolder(PrivateDir()) && MakePrivateFolder(TempDir()); }

void EmptyTempDir()
{
    wxString folder = TempDir();
    // The trailing "/" is removed because a path ending in "/" would resolve a link in its last
    // part, which would defeat O_NOFOLLOW.
    folder.RemoveLast();
    int fd = ::open(folder.fn_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0)
        RemoveEntriesAt(fd);
}
