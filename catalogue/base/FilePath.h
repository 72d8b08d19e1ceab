// Path texts: separators, joining, folder trees and folder comparison.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// path with one trailing separator, unless its last character already is one.
wxString AddSep(wxString path);

class FilePath {
public:
    // path with one trailing separator, unless its last character already is one.
    static wxString AddPathSeparator(const wxString& path);
    // folder, a separator where needed, then name unchanged.
    static wxString Combine(const wxString& folder, const wxString& name);
    // Appends folder and every folder below it, parents first, depth-first; links to
    // folders are not entered, hidden folders are skipped; nothing for a missing folder.
    static void GetFolderTree(const wxString& folder, wxArrayString* out);
    // Whether two paths name the same folder, by their texts: made absolute, "." and
    // ".." resolved, compared at separator boundaries and with case.
    static bool IsSameDir(const wxString& a, const wxString& b);
    // Whether path lies inside folder, at any depth; a folder is not inside itself.
    static bool IsSubDir(const wxString& folder, const wxString& path);
    // Whether folder contains path; the answer of IsSubDir(folder, path).
    static bool IsParentDir(const wxString& path, const wxString& folder);
    // The file name with its extension: the text after the last separator.
    static wxString GetFileName(const wxString& path);
    // The absolute form of a path text without a trailing separator ("/" for the root):
    // relative paths count from the current folder, "." and ".." and repeated
    // separators are resolved as text; links and "~" are not looked at.
    static wxString Normalize(const wxString& path);
};
