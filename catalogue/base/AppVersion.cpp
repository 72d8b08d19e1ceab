// Version texts.
#include "AppVersion.h"

// A zero third number is dropped, so 10.0.0 gives "10.0" but 10.0.2 gives "10.0.2".
wxString AppVersion::GetString() const
{
    if (m_third == 0)
        return wxString::Format("%d.%d", m_major, m_minor);
    return wxString::Format("%d.%d.%d", m_major, m_minor, m_third);
}

// Keeps all three numbers, so 10.0.0 gives "10_0_0".
wxString AppVersion::GetRegString() const
{
    return wxString::Format("%d_%d_%d", m_major, m_minor, m_third);
}
