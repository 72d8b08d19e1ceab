// Operating-system version through the framework's platform information.
#include "OsInfo.h"

#include <wx/platinfo.h>
#include <wx/utils.h>

// A null pointer is skipped. Major and minor come from the framework's platform information, and
// third is always set to -1.
void OS_INFO::GetVersion(long* major, long* minor, long* third)
{
    const wxPlatformInfo& info = wxPlatformInfo::Get();
    if (major)
        *major = info.GetOSMajorVersion();
    if (minor)
        *minor = info.GetOSMinorVersion();
    if (third)
        *third = -1;
}

wxString OS_INFO::GetDescription() { return wxGetOsDescription(); }
