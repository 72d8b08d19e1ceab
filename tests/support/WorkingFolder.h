// Working in another folder for the length of a scope.
#pragma once

#include <wx/filefn.h>
#include <wx/string.h>

// Makes folder the working folder; the earlier one comes back with the object.
class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const wxString& folder)
        : m_previous(wxGetCwd()), m_entered(wxSetWorkingDirectory(folder))
    {
    }
    ~ScopedWorkingFolder() { wxSetWorkingDirectory(m_previous); }
    ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
    ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

    // Whether the folder could be entered.
    bool Entered() const { return m_entered; }

private:
    wxString m_previous;
    bool m_entered;
};
