// Files that this test process cannot read, also when the tests run as root.
#pragma once

#include <wx/string.h>

// While the object lives, the calling thread reads files by their permission bits
// alone: as root it gives up the capabilities that pass over them (CAP_DAC_OVERRIDE,
// CAP_DAC_READ_SEARCH), and takes them back at the end. Programs it starts are not
// affected.
class ScopedPermissionChecks {
public:
    ScopedPermissionChecks();
    ~ScopedPermissionChecks();
    ScopedPermissionChecks(const ScopedPermissionChecks&) = delete;
    ScopedPermissionChecks& operator=(const ScopedPermissionChecks&) = delete;

private:
    bool m_dropped = false;
    unsigned m_saved[2] = {0, 0};
};

// Takes every permission bit away from path; true when it worked.
bool MakeUnreadable(const wxString& path);
