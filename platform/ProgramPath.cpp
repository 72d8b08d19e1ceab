// Program paths of the Windows layout ("cores/ffmpeg.exe") mapped onto this system.
#include "ProgramPath.h"

#include "FileNames.h"

#include <climits>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

namespace platform {

namespace {

bool IsRunnableFile(const wxString& path)
{
    // access with X_OK alone also passes for a searchable folder, so wxFileExists is needed to
    // limit the match to files.
    return wxFileExists(path) && ::access(path.fn_str(), X_OK) == 0;
}

wxString WithoutExe(const wxString& path)
{
    // The test is done in lower case, so "VLC.EXE" loses its last four characters just as
    // "vlc.exe" does.
    if (path.Lower().EndsWith(".exe"))
        return path.Left(path.length() - 4);
    return path;
}

bool IsUnderCores(const wxString& path)
{
    // This matches a "cores" folder at the start of the path or anywhere inside it, but not a
    // folder such as "mycores/x" whose name only ends in "cores".
    return path.StartsWith("cores/") || path.Contains("/cores/");
}

} // namespace

wxString ProgramBaseName(const wxString& path)
{
    wxString name = path.AfterLast('/');
    return WithoutExe(name);
}

bool ProgramNameIs(const wxString& path, const wxString& name)
{
    return ProgramBaseName(path).Lower() == WithoutExe(name).Lower();
}

wxString FindOnPath(const wxString& name)
{
    if (name.empty() || name.Contains("/"))
        return wxString();
    wxString pathVar;
    if (!wxGetEnv("PATH", &pathVar))
        return wxString();
    // Empty entries, as in "a::b", are returned here and skipped below. Otherwise they would
    // become "/name" at the root.
    wxStringTokenizer dirs(pathVar, ":", wxTOKEN_RET_EMPTY_ALL);
    while (dirs.HasMoreTokens()) {
        wxString dir = dirs.GetNextToken();
        if (dir.empty())
            continue;
        wxString candidate = dir + "/" + name;
        if (IsRunnableFile(candidate))
            return candidate;
    }
    return wxString();
}

wxString ResolveProgram(const wxString& path)
{
    if (path.empty())
        return path;
    // Only a bare "explorer.exe", or "explorer" in any case, becomes the opener. A path with a
    // folder is looked up like any other path.
    if (ProgramNameIs(path, "explorer.exe") && !path.Contains("/"))
        return "xdg-open";
    if (path.Contains("/")) {
        if (IsRunnableFile(path))
            return path;
        wxString bare = WithoutExe(path);
        if (bare != path && IsRunnableFile(bare))
            return bare;
        // For example, "cores/ffmpeg.exe" with neither it nor "cores/ffmpeg" present is searched
        // for as "ffmpeg" on PATH.
        if (IsUnderCores(path)) {
            wxString onPath = FindOnPath(ProgramBaseName(path));
            if (!onPath.empty())
                return onPath;
        }
        return path;
    }
    // A bare name: found on PATH as it is or without ".exe".
    wxString found = FindOnPath(path);
    if (found.empty())
        found = FindOnPath(WithoutExe(path));
    return found.empty() ? path : found;
}

wxString ExecutableFolder()
{
    char buf[PATH_MAX];
    // One byte is left for the terminator, because readlink writes none. When readlink fails, the
    // working folder stands in.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return wxGetCwd();
    buf[n] = '\0';
    return wxFileName(FileNameText(buf)).GetPath(); // a folder that is not UTF-8 keeps its bytes
}

} // namespace platform
