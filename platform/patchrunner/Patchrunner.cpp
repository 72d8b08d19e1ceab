// Patchrunner -old <installed file> -new <downloaded file> -exe <program or "">
//
// Replaces the installed file by the downloaded one: the new bytes are copied into a
// temporary file beside the installed file, given the installed file's permissions
// (or the downloaded file's when there is no installed file yet), flushed to disk and
// renamed over the installed file, so a reader only ever sees the old or the new file
// whole. Missing folders of the installed file are made. With a non-empty -exe, that
// program is started afterwards. Relative paths count from the working folder. Work
// files that earlier runs left beside the installed file when they were killed are
// removed first. Exits 0 on success, 1 on a bad command line, 2 when the file could
// not be replaced.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void Usage()
{
    std::fprintf(
        stderr,
        "usage: Patchrunner -old <installed file> -new <downloaded file> [-exe <program>]\n");
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool MakeFolders(const std::string& folder)
{
    struct stat st;
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const std::string parent = FolderOf(folder);
    if (parent != folder && !MakeFolders(parent))
        return false;
    return ::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
}

const char kWorkFilePrefix[] = ".patchrunner-";

// A name that mkstemp makes from ".patchrunner-XXXXXX".
bool IsWorkFileName(const std::string& name)
{
    const size_t prefix = sizeof kWorkFilePrefix - 1;
    if (name.size() != prefix + 6 || name.compare(0, prefix, kWorkFilePrefix) != 0)
        return false;
    for (size_t i = prefix; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Removes the work files of earlier runs that were killed before they could rename or
// remove them. The automatic update starts one run per file at once, so a work file
// that another run is still writing is left alone: that run holds a lock on it, and one
// it has only just made (not locked yet) is younger than a minute.
void RemoveStaleWorkFiles(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsWorkFileName(entry->d_name))
            continue;
        const std::string path = folder + "/" + entry->d_name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            now - st.st_mtime > 60 && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool CopyInto(int from, int to)
{
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(from, buf, sizeof buf);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (!WriteAll(to, buf, static_cast<size_t>(n)))
            return false;
    }
}

bool Replace(const std::string& oldPath, const std::string& newPath)
{
    const int source = ::open(newPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) {
        std::fprintf(stderr, "Patchrunner: cannot read %s: %s\n", newPath.c_str(),
                     std::strerror(errno));
        return false;
    }
    struct stat sourceStat, oldStat;
    ::fstat(source, &sourceStat);
    mode_t mode = sourceStat.st_mode & 07777;
    if (::stat(oldPath.c_str(), &oldStat) == 0)
        mode = oldStat.st_mode & 07777;

    const std::string folder = FolderOf(oldPath);
    if (!MakeFolders(folder)) {
        std::fprintf(stderr, "Patchrunner: cannot make folder %s\n", folder.c_str());
        ::close(source);
        return false;
    }
    RemoveStaleWorkFiles(folder);
    std::string temp = folder + "/" + kWorkFilePrefix + "XXXXXX";
    const int target = ::mkstemp(temp.data());
    if (target < 0) {
        std::fprintf(stderr, "Patchrunner: cannot write beside %s: %s\n", oldPath.c_str(),
                     std::strerror(errno));
        ::close(source);
        return false;
    }
    ::flock(target, LOCK_EX); // ours while we write it: see RemoveStaleWorkFiles
    bool ok = CopyInto(source, target) && ::fchmod(target, mode) == 0 && ::fsync(target) == 0;
    ok = ::close(target) == 0 && ok;
    ::close(source);
    if (ok && ::rename(temp.c_str(), oldPath.c_str()) == 0)
        return true;
    std::fprintf(stderr, "Patchrunner: cannot replace %s: %s\n", oldPath.c_str(),
                 std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
}

// Starts the program without waiting for it; a relative path counts from the working folder.
void Start(const std::string& program)
{
    std::string path = program;
    if (path.find('/') == std::string::npos)
        path = "./" + path;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
        ::execv(path.c_str(), argv);
        ::_exit(127);
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string oldPath, newPath, exe;
    bool haveOld = false, haveNew = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            Usage();
            return 1;
        }
        const std::string value = argv[++i];
        if (option == "-old") {
            oldPath = value;
            haveOld = true;
        } else if (option == "-new") {
            newPath = value;
            haveNew = true;
        } else if (option == "-exe") {
            exe = value;
        } else {
            Usage();
            return 1;
        }
    }
    if (!haveOld || !haveNew || oldPath.empty() || newPath.empty()) {
        Usage();
        return 1;
    }
    if (!Replace(oldPath, newPath))
        return 2;
    if (!exe.empty())
        Start(exe);
    return 0;
}
