// One run of the snapshot tool Framepick for one thumbnail job: its output drained while
// the main window is idle, its end reported once, for the job it was started for.
#pragma once

#include "AsyncProcess.h"
#include "ThumbJob.h"

#include <wx/string.h>

#include <functional>
#include <string>

class wxWindow;

class CreateThumbProcess : public platform::AsyncProcess {
public:
    // What the owner does first when the tool has ended, before the process-end event.
    using EndHandler = std::function<void(CreateThumbProcess* process)>;

    // A process of owner (its parent event handler, id any) for the job of the run
    // ticket.run; command is the logged command line. ended is called once at the end,
    // unless the owner detached before.
    CreateThumbProcess(wxWindow* owner, EndHandler ended, const wxString& command,
                       const ThumbTicket& ticket);
    ~CreateThumbProcess() override;

    // Drains what is left, calls the end handler, sends the owner the process-end event
    // and deletes the object.
    void OnTerminate(int pid, int status) override;
    // Takes and drops the output that has come from either stream; true when there was some.
    virtual bool HasInput();

    // Starts the tool as the leader of a process group of its own, with both output
    // streams captured. The process id, or 0 when the tool could not be started.
    long Start(const wxArrayString& argv);
    // Kills the tool with the programs it started, while it runs; its end then says
    // that it was killed.
    void KillTool();
    // The owner goes: the end is no longer reported, and the object deletes itself.
    void Detach();

    // The job's ticket; once the tool has ended, with the programs it said it could not find.
    const ThumbTicket& Ticket() const { return m_ticket; }

    wxWindow* m_owner; // not owned; null once detached
    wxString m_command;

private:
    EndHandler m_ended;
    ThumbTicket m_ticket;
    std::string m_error_start; // the first bytes of the tool's error output
};
