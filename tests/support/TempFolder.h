// A scoped temporary folder for test fixtures, removed with the object.
#pragma once

#include <string>
#include <wx/string.h>

class TempFolder {
public:
    // A new empty folder below the test's home folder; its path ends without a separator.
    explicit TempFolder(const wxString& prefix = "fixture");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const wxString& Path() const { return m_path; }
    // Path() + "/" + name
    wxString File(const wxString& name) const;
    // Writes bytes to File(name), making folders on the way; returns the path.
    wxString WriteFile(const wxString& name, const std::string& bytes) const;
    // Makes the folder File(name) with its parents; returns the path.
    wxString MakeDir(const wxString& name) const;

private:
    wxString m_path;
};

// The bytes of a file; empty when it is missing or unreadable.
std::string ReadFileBytes(const wxString& path);
