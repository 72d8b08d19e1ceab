// Patchrunner -old <installed file> -new <downloaded file> -exe <program or "">
//
// Replaces the installed file by the downloaded one: the new bytes are copied into a
// temporary file beside the installed file, given the installed file's permissions
// (or the downloaded file's less the umask when there is no installed file yet),
// flushed to disk and renamed over the installed file, so a reader only ever sees the
// old or the new file whole. Missing folders of the installed file are made. With a
// non-empty -exe, that program is started afterwards. Relative paths count from the
// working folder. Temporary files that earlier runs left beside the installed file when
// they were killed are removed first. Exits 0 on success, 1 on a bad command line, 2
// when the file could not be replaced.
#include "ReplaceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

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

bool Replace(const std::string& oldPath, const std::string& newPath)
{
    if (::access(newPath.c_str(), R_OK) != 0) {
        std::fprintf(stderr, "Patchrunner: cannot read %s: %s\n", newPath.c_str(),
                     std::strerror(errno));
        return false;
    }
    const std::string folder = FolderOf(oldPath);
    if (!MakeFolders(folder)) {
        std::fprintf(stderr, "Patchrunner: cannot make folder %s\n", folder.c_str());
        return false;
    }
    platform::RemoveStaleReplacementsOf(oldPath);
    errno = 0;
    if (platform::ReplaceFileWithCopyOf(oldPath, newPath, true))
        return true;
    std::fprintf(stderr, "Patchrunner: cannot replace %s: %s\n", oldPath.c_str(),
                 errno ? std::strerror(errno) : "not a regular file");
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
