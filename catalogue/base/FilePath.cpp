// Path text functions on "/" separated paths.
#include "FilePath.h"

#include <sys/stat.h>
#include <vector>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

namespace {
const wxUniChar kSep = '/';
}

// An empty path gives "/", and "a//" stays as it is, because only the last character is checked.
wxString FilePath::AddPathSeparator(const wxString& path)
{
    if (!path.empty() && path.Last() == kSep)
        return path;
    return path + kSep;
}

wxString AddSep(wxString path) { return FilePath::AddPathSeparator(path); }

wxString FilePath::Combine(const wxString& folder, const wxString& name)
{
    return AddPathSeparator(folder) + name;
}

// The first folder is appended as given, and every sub folder is appended with a trailing
// separator.
void FilePath::GetFolderTree(const wxString& folder, wxArrayString* out)
{
    if (!out || folder.empty() || !wxDirExists(folder))
        return;
    out->Add(folder);

    // The names are collected inside this block, so the directory handle is closed before the
    // recursion below; only one handle stays open at each depth.
    wxArrayString names;
    {
        wxLogNull quiet; // an unreadable folder simply has no sub folders
        wxDir dir(folder);
        if (!dir.IsOpened())
            return;
        wxString name;
        for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more;
             more = dir.GetNext(&name))
            names.Add(name);
    }
    for (const wxString& name : names) {
        const wxString child = Combine(folder, name);
        // lstat reports the link itself, so a link to a folder is not a folder here; an entry that
        // cannot be read is skipped.
        struct stat st;
        // A link to a folder is not walked into: a link to a parent would never end.
        if (::lstat(child.fn_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        GetFolderTree(AddPathSeparator(child), out);
    }
}

// For example, "/a/./b/../c/" gives "/a/c", and "x" run from /home gives "/home/x".
wxString FilePath::Normalize(const wxString& path)
{
    wxString absolute = path;
    if (!absolute.StartsWith("/"))
        absolute = AddPathSeparator(wxGetCwd()) + absolute;
    std::vector<wxString> parts;
    // wxTOKEN_STRTOK gives no empty tokens, so "//" counts as a single separator.
    wxStringTokenizer tokens(absolute, "/", wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens()) {
        wxString part = tokens.GetNextToken();
        if (part == ".")
            continue;
        if (part == "..") {
            // A ".." at the root is dropped, so "/.." gives "/".
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    wxString result;
    for (const wxString& part : parts)
        result += "/" + part;
    return result.empty() ? wxString("/") : result;
}

bool FilePath::IsSameDir(const wxString& a, const wxString& b)
{
    // Normalize removes the trailing separator again, so "/a/" and "/a" compare equal.
    return Normalize(AddPathSeparator(a)) == Normalize(AddPathSeparator(b));
}

bool FilePath::IsSubDir(const wxString& folder, const wxString& path)
{
    // Both sides end in a separator, so "/a/b" is not inside "/a/bc", while "/a/bc/d" is inside
    // "/a/bc".
    const wxString outer = AddPathSeparator(Normalize(folder));
    const wxString inner = AddPathSeparator(Normalize(path));
    return inner != outer && inner.StartsWith(outer);
}

bool FilePath::IsParentDir(const wxString& path, const wxString& folder)
{
    return IsSubDir(folder, path);
}

wxString FilePath::GetFileName(const wxString& path)
{
    // "/a/b.txt" gives "b.txt" and a path without a separator gives the whole path; a trailing
    // separator gives "".
    int pos = path.Find(kSep, true);
    return pos == wxNOT_FOUND ? path : path.Mid(pos + 1);
}
