// A child process with redirected output and a one-second timer for its owner.
#pragma once

#include <wx/process.h>

class ExecProcBase : public wxProcess {
};
