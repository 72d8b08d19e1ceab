// One conversion request: the program and its arguments, and a value handed back at its end.
#pragma once

#include "SyncExecute.h"

#include <wx/arrstr.h>
#include <wx/string.h>

struct ConvertParam {
    // The program first, then its arguments, each one element; never split again.
    wxArrayString m_command;
    // Handed back with the result event of the run.
    int m_value = 0;

    // The command as a person reads it, for the history and the logs.
    wxString GetCommandLine() const { return QuoteCommandLine(m_command); }
};
