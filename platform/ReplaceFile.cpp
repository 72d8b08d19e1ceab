// A temporary file beside the target, renamed over it.
#include "ReplaceFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

mode_t Umask()
{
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

// Fills a new temporary file beside path through fill and renames it over path; a new
// target gets newMode.
bool Replace(const std::string& path, mode_t newMode, bool durable,
             const std::function<bool(int fd)>& fill)
{
    if (path.empty() || path.back() == '/')
        return false;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temp =
        (slash == std::string::npos ? std::string() : folder) + "." + name + ".replacing-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : newMode;
    bool ok = fill(fd) && ::fchmod(fd, mode) == 0 && (!durable || ::fsync(fd) == 0);
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0) {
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
    return Replace(path, 0666 & ~Umask(), durable,
                   [&bytes](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
}

bool ReplaceFileWithCopyOf(const std::string& path, const std::string& source, bool durable)
{
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st;
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    const bool ok = Replace(path, (st.st_mode & 0777) & ~Umask(), durable, [in](int fd) {
        char chunk[65536];
        for (;;) {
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
    if (::stat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (::rename(from.c_str(), path.c_str()) == 0)
        return true;
    if (errno != EXDEV || !ReplaceFileWithCopyOf(path, from))
        return false;
    ::unlink(from.c_str());
    return true;
}

} // namespace platform
