// A temporary file beside the target, renamed over it.
#include "ReplaceFile.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

mode_t Umask()
{
    // umask() can only be read by setting it, so the mask is read from /proc instead. The lambda
    // runs once. When no Umask line is found, 022 is used.
    static const mode_t mask = [] {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("Umask:", 0) == 0)
                return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
        return static_cast<mode_t>(022);
    }();
    return mask;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    // write may store fewer bytes than asked, so this loops until all are written. An interrupted
    // call is retried, and a zero or failed write ends with false.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

const char kTemporaryMark[] = ".replacing-";
// This is the length of the random part of the name, which IsTemporaryName checks when it
// recognises leftovers.
const size_t kTemporaryRandom = 6; // the XXXXXX of mkostemp

// Where the temporary files of path lie and how their names begin.
struct TemporaryNames {
    std::string folder; // with its trailing '/': "./" when path names none
    std::string namePrefix; // ".<name>.replacing-"
};

TemporaryNames TemporaryNamesOf(const std::string& path)
{
    // For "data/list.txt" the folder is "data/" and the prefix is ".list.txt.replacing-". For a
    // bare "list.txt" the folder is "./".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {"./", "." + path + kTemporaryMark};
    return {path.substr(0, slash + 1), "." + path.substr(slash + 1) + kTemporaryMark};
}

bool IsTemporaryName(const std::string& entry, const std::string& namePrefix)
{
    // Exactly six letters or digits must follow the prefix. A name such as
    // ".list.txt.replacing-old", or any longer name, is never taken for a leftover.
    if (entry.size() != namePrefix.size() + kTemporaryRandom ||
        entry.compare(0, namePrefix.size(), namePrefix) != 0)
        return false;
    for (size_t i = namePrefix.size(); i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Fills a new temporary file beside path through fill and renames it over path; a new
// target gets newMode.
bool Replace(const std::string& path, mode_t newMode, bool durable,
             const std::function<bool(int fd)>& fill)
{
    if (path.empty() || path.back() == '/')
        return false;
    const TemporaryNames names = TemporaryNamesOf(path);
    const std::string& folder = names.folder;
    std::string temp = folder + names.namePrefix + "XXXXXX";
    // mkostemp rewrites the XXXXXX in place, which is why temp must be a writable buffer. It
    // creates the file exclusively with mode 0600, and O_CLOEXEC keeps the descriptor out of
    // children started meanwhile.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    ::flock(fd, LOCK_EX); // in work: see RemoveStaleReplacementsOf
    struct stat st;
    // An existing target's permission bits carry over, setuid and sticky bits included. Otherwise
    // newMode is used, which callers have already reduced by the umask. fchmod is needed because
    // mkostemp made the file 0600.
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : newMode;
    // With durable, the data is flushed before the rename, so the new name never points at content
    // that has not reached the disk.
    bool ok = fill(fd) && ::fchmod(fd, mode) == 0 && (!durable || ::fsync(fd) == 0);
    // close runs first and always, releasing the lock, and its own failure also counts as a failed
    // replacement.
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0) {
        // Syncing the folder makes the rename itself persist. A folder that cannot be opened does
        // not undo the success.
        if (durable) {
            const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dir >= 0) {
                ::fsync(dir);
                ::close(dir);
            }
        }
        return true;
    }
    ::unlink(temp.c_str());
    return false;
}

} // namespace

bool ReplaceFileContents(const std::string& path, const std::string& bytes, bool durable)
{
    // Under a umask of 022 a new file gets 0666 & ~022 = 0644.
    return Replace(path, 0666 & ~Umask(), durable,
                   [&bytes](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
}

bool ReplaceFileWithCopyOf(const std::string& path, const std::string& source, bool durable)
{
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st;
    // The fstat is done on the open descriptor, so the file checked for being regular is the very
    // one that is read.
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    // The source's rwx bits, without setuid, setgid or sticky, are reduced by the umask: 0755
    // stays 0755 under 022 and becomes 0700 under 077.
    const bool ok = Replace(path, (st.st_mode & 0777) & ~Umask(), durable, [in](int fd) {
        char chunk[65536];
        for (;;) {
            // This reads 64 KiB at a time until end of file. EINTR is retried; any other read
            // error fails the replacement, which removes the temporary file.
            const ssize_t n = ::read(in, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return false;
            if (n == 0)
                return true;
            if (!WriteAll(fd, chunk, static_cast<size_t>(n)))
                return false;
        }
    });
    ::close(in);
    return ok;
}

bool MoveFileReplacing(const std::string& from, const std::string& path)
{
    struct stat st;
    // A missing or non-regular source returns false before anything is touched.
    if (::stat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (::rename(from.c_str(), path.c_str()) == 0)
        return true;
    // Only a cross-device rename falls back to copying, without the durable flush. from is removed
    // only after the copy has replaced path.
    if (errno != EXDEV || !ReplaceFileWithCopyOf(path, from))
        return false;
    ::unlink(from.c_str());
    return true;
}

void RemoveStaleReplacementsOf(const std::string& path, int olderThanSeconds)
{
    if (path.empty() || path.back() == '/')
        return;
    const TemporaryNames names = TemporaryNamesOf(path);
    DIR* dir = ::opendir(names.folder.c_str());
    if (!dir)
        return;
    const time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name, names.namePrefix))
            continue;
        const std::string temp = names.folder + entry->d_name;
        // O_NOFOLLOW skips symbolic links, and O_NONBLOCK keeps the open from waiting on a FIFO.
        const int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        // A leftover is removed only if it is a regular file of this user, unchanged for more than
        // olderThanSeconds, and no writer holds its lock. The lock taken here is kept while
        // unlinking.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            now - st.st_mtime > olderThanSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(temp.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace platform
