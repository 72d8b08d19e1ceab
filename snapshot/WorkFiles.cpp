// Framepick's work files, its tools and its console lines.
#include "WorkFiles.h"

#include "FileNames.h"
#include "FilePath.h"
#include "MissingTool.h"
#include "ProgramPath.h"
#include "ReplaceFile.h"
#include "SyncExecute.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/regex.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// stat follows links, so a link to a regular executable file counts. A folder fails S_ISREG even
// with its x bits set.
bool IsRunnable(const wxString& path)
{
    struct stat st;
    return ::stat(path.fn_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(path.fn_str(), X_OK) == 0;
}

void WriteLine(FILE* stream, const wxString& line)
{
    // The bytes are written by length with fwrite, so a '%' in line is never read as a format.
    // Nothing is flushed here.
    const wxScopedCharBuffer bytes = line.utf8_str();
    std::fwrite(bytes.data(), 1, bytes.length(), stream);
    std::fputc('\n', stream);
}

} // namespace

void PrintLine(const wxString& line) { WriteLine(stdout, line); }

void PrintError(const wxString& line)
{
    // Flushes what is already buffered on stdout, so those lines come out before the error when
    // both streams share a terminal.
    std::fflush(stdout);
    WriteLine(stderr, line);
}

bool IsWorkFileOf(WorkFileForm form, const wxString& name)
{
    switch (form) {
    case WorkFileForm::SingleFrame:
        return name == "thumb.bmp" || name == "thumb.jpg";
    case WorkFileForm::Series: {
        // Compiled once. {2,} takes thumb01 and thumb100 but not thumb1, and the anchors keep
        // names such as "thumb01.bmp.part" out.
        static const wxRegEx series("^thumb[0-9]{2,}\\.(bmp|jpg)$", wxRE_EXTENDED);
        return series.Matches(name);
    }
    case WorkFileForm::Mplayer: {
        static const wxRegEx numbered("^[0-9]{8,}\\.jpg$", wxRE_EXTENDED);
        return numbered.Matches(name);
    }
    }
    // Reached only for a value outside the enum's three.
    return false;
}

bool DeleteWorkFiles(WorkFileForm form, const wxString& folder)
{
    wxDir dir;
    // A missing or unreadable folder counts as cleared, because no stale frame can be read from
    // it.
    if (!wxDirExists(folder) || !dir.Open(folder))
        return true;
    // Paths are gathered first and unlinked after the listing ends, so the deletions never run
    // during the wxDir enumeration.
    wxArrayString stale;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name)) {
        if (IsWorkFileOf(form, name))
            stale.Add(AddSep(folder) + name);
    }
    bool cleared = true;
    for (const wxString& path : stale) {
        // ENOENT means the file vanished between the listing and the unlink, which still leaves it
        // cleared.
        if (::unlink(path.fn_str()) != 0 && errno != ENOENT) {
            PrintError("Cannot delete the old work file " + path + ": " +
                       wxString::FromUTF8(std::strerror(errno)));
            cleared = false;
        }
    }
    return cleared;
}

// unlink's result is dropped.
void RemoveWorkFile(const wxString& path) { ::unlink(path.fn_str()); }

bool MoveReplacing(const wxString& from, const wxString& to)
{
    return platform::MoveFileReplacing(platform::FileNameBytes(from), platform::FileNameBytes(to));
}

wxString LocateTool(const wxString& name)
{
    // The copy beside Framepick wins over one on PATH.
    const wxString beside = AddSep(platform::ExecutableFolder()) + name;
    if (IsRunnable(beside))
        return beside;
    const wxString onPath = platform::FindOnPath(name);
    if (!onPath.empty())
        return onPath;
    PrintError(MissingToolText(name, beside));
    PrintError("No images are made.");
    return wxString();
}

long RunTool(const wxString& name, const wxArrayString& args, wxString* err)
{
    const wxString program = LocateTool(name);
    if (program.empty())
        return -1;
    // The located path goes first as the tool's own name, followed by the arguments.
    wxArrayString argv;
    argv.Add(program);
    for (const wxString& a : args)
        argv.Add(a);
    wxString out;
    return SyncExecute(argv, &out, err, true);
}
