// Download and target paths of update files, and the checks on server names.
#include "UpdateFileNames.h"

#include "FilePath.h"
#include "TempDir.h"

#include <wx/tokenzr.h>

wxString UpdateDownloadPath(const wxString& serverName) { return AddSep(TempDir()) + serverName; }

wxString UpdateTargetPath(const wxString& serverName)
{
    wxString target = serverName;
    target.Replace(".new", "");
    target.Replace("---", "/");
    return target;
}

namespace {

// A name that can stand as one part of a path on either system: no separator of
// either, no drive colon, no quote, no control character, and not "." or "..".
bool IsPlainName(const wxString& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (wxUniChar c : name) {
        const wxUint32 code = c.GetValue();
        if (code < 0x20 || code == 0x7f || c == '/' || c == '\\' || c == ':' || c == '"')
            return false;
    }
    return true;
}

} // namespace

bool IsSafeServerName(const wxString& serverName)
{
    if (!IsPlainName(serverName))
        return false;
    const wxString target = UpdateTargetPath(serverName);
    if (target.empty() || target.StartsWith("/"))
        return false;
    wxStringTokenizer parts(target, "/", wxTOKEN_RET_EMPTY_ALL);
    while (parts.HasMoreTokens()) {
        if (!IsPlainName(parts.GetNextToken()))
            return false;
    }
    return true;
}
