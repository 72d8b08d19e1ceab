// Scoped temporary folders.
#include "TempFolder.h"

#include "SyncExecute.h"

#include <string>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

TempFolder::TempFolder(const wxString& prefix)
{
    // mkdtemp replaces the six trailing X's in place, so it needs the writable buffer of a
    // std::string.
    std::string pattern = (wxGetHomeDir() + "/" + prefix + "-XXXXXX").utf8_str().data();
    char* made = ::mkdtemp(pattern.data());
    // When mkdtemp fails m_path stays empty, and the destructor then removes nothing.
    m_path = made ? wxString::FromUTF8(made) : wxString();
}

TempFolder::~TempFolder()
{
    if (!m_path.empty()) {
        // Give back permissions a test may have taken away, so the folder can go.
        wxArrayString chmod;
        chmod.Add("chmod");
        chmod.Add("-R");
        chmod.Add("u+rwx");
        chmod.Add(m_path);
        wxString out, err;
        // The exit status is ignored; removal is tried either way.
        SyncExecute(chmod, &out, &err);
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
    }
}

wxString TempFolder::File(const wxString& name) const { return m_path + "/" + name; }

wxString TempFolder::WriteFile(const wxString& name, const std::string& bytes) const
{
    wxString path = File(name);
    // Makes the parent folders of a nested name such as "a/b/c.txt" before the file is opened.
    wxFileName::Mkdir(wxFileName(path).GetPath(), 0755, wxPATH_MKDIR_FULL);
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
    file.Close();
    return path;
}

wxString TempFolder::MakeDir(const wxString& name) const
{
    wxString path = File(name);
    wxFileName::Mkdir(path, 0755, wxPATH_MKDIR_FULL);
    return path;
}

std::string ReadFileBytes(const wxString& path)
{
    std::string bytes;
    wxFFile file;
    // A missing file and an unreadable one both give the same empty result as an empty file.
    if (!wxFileExists(path) || !file.Open(path, "rb"))
        return bytes;
    char buffer[65536];
    size_t n;
    // Reads 64 KiB chunks until Read returns 0.
    while ((n = file.Read(buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    return bytes;
}
