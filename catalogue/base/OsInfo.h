// Queries about the running operating system.
#pragma once

#include <wx/string.h>

class OS_INFO {
public:
    // Major and minor version of the running system (the kernel's); third is -1.
    static void GetVersion(long* major, long* minor, long* third);
    // The framework's description of the system.
    static wxString GetDescription();
};
