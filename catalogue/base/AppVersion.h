// The program's version: three numbers and a build text.
#pragma once

#include <wx/string.h>

class AppVersion {
public:
    AppVersion(int major, int minor, int third) : m_major(major), m_minor(minor), m_third(third) {}

    // "10.1.2", or "10.0" when the third number is 0.
    wxString GetString() const;
    // "10_1_2", all three numbers.
    wxString GetRegString() const;
    wxString GetBuildString() const { return m_build; }
    void SetBuildString(const wxString& build) { m_build = build; }

    int GetMajor() const { return m_major; }
    int GetMinor() const { return m_minor; }
    int GetThird() const { return m_third; }

private:
    int m_major;
    int m_minor;
    int m_third;
    wxString m_build;
};
