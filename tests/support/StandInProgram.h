// Stand-ins for outside programs (curl, xdg-open, a player): a small script that writes
// the arguments of each run into a log, then optionally runs the real program, so a test
// sees exactly how the program under test started it.
#pragma once

#include "EventPump.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>
#include <vector>

class StandInProgram {
public:
    // Writes folder/name, an executable script. With realProgram set the script goes on
    // with that program and the same arguments (its output and exit code are the real
    // program's); otherwise it exits with 0.
    StandInProgram(const wxString& folder, const wxString& name,
                   const wxString& realProgram = wxString());
    // A stand-in that, once it has logged its arguments, keeps running (as a player
    // does) until it is killed, or for five minutes (longer than any wait for an effect).
    enum Staying { KEEPS_RUNNING };
    StandInProgram(const wxString& folder, const wxString& name, Staying);

    const wxString& Path() const { return m_path; }
    // The runs so far, each as its argument vector without the program itself.
    std::vector<wxArrayString> Runs() const;
    // Waits, dispatching events, until count runs are logged; false after timeoutMs.
    bool WaitForRuns(size_t count, int timeoutMs = kEffectDeadlineMs) const;
    // The runs as text for a failure message: each run's arguments in brackets, a run
    // a line; "no runs" when there is none.
    wxString RunsText() const;

private:
    void Write(const std::string& end);

    wxString m_path;
    wxString m_log;
};

// Puts folder in front of PATH for the life of the object.
class ScopedPathPrefix {
public:
    explicit ScopedPathPrefix(const wxString& folder);
    ~ScopedPathPrefix();
    ScopedPathPrefix(const ScopedPathPrefix&) = delete;
    ScopedPathPrefix& operator=(const ScopedPathPrefix&) = delete;

private:
    wxString m_previous;
};
