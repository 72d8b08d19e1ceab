// Naming a missing outside program.
#include "MissingTool.h"

#include "ProgramPath.h"

#include <wx/filefn.h>
#include <wx/tokenzr.h>

#include <unistd.h>

namespace {

// MissingToolText writes these two pieces and MissingToolLines recognizes lines by them, so both
// sides change together.
const char* const kNotFound = " was not found: looked for ";
const char* const kAndOnPath = " and on PATH.";

bool IsRunnable(const wxString& path)
{
    // A path counts only when it exists and this process may execute it.
    return wxFileExists(path) && ::access(path.fn_str(), X_OK) == 0;
}

} // namespace

wxString MissingToolText(const wxString& tool, const wxString& lookedFor)
{
    return tool + kNotFound + lookedFor + kAndOnPath;
}

wxArrayString MissingToolLines(const wxString& output)
{
    wxArrayString lines;
    // wxTOKEN_STRTOK gives no empty tokens, so "\r\n" pairs and blank lines produce nothing.
    wxStringTokenizer all(output, "\r\n", wxTOKEN_STRTOK);
    while (all.HasMoreTokens()) {
        const wxString line = all.GetNextToken();
        const int at = line.Find(kNotFound);
        // The tool part must be nonempty and without blanks: "ffmpeg was not found: looked for x
        // and on PATH." is kept, "Error: ffmpeg was not found: ..." is not; Index drops repeats,
        // keeping the first.
        if (at > 0 && !line.Left(at).Contains(" ") && line.EndsWith(kAndOnPath) &&
            lines.Index(line) == wxNOT_FOUND)
            lines.Add(line);
    }
    return lines;
}

wxString MissingProgramText(const wxString& programPath)
{
    const wxString resolved = platform::ResolveProgram(programPath);
    if (IsRunnable(resolved) ||
        (!resolved.Contains("/") && !platform::FindOnPath(resolved).empty()))
        return wxString();
    // The line names the base name, but the unresolved programPath as the place looked for.
    return MissingToolText(platform::ProgramBaseName(programPath), programPath);
}
