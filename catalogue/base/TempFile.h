// A numbered file name in the temp folder, removed with the object.
#pragma once

#include <wx/string.h>

class TempFile {
public:
    // TempDir() + "_tmp.<process id>_<count>.<extension>"; creates no file.
    explicit TempFile(const wxString& extension);
    virtual ~TempFile();

    wxString GetValue() const { return m_path; }

    static int m_count; // objects made so far

private:
    wxString m_path;
};
