// A framework process object (wxProcess) whose child is started, drained and killed by
// ChildProcess, and whose end arrives as the framework's OnTerminate on the GUI thread.
//
// How a process class of the program is written on top of it (the snapshot process):
//
//   class CreateThumbProcess : public platform::AsyncProcess {
//   public:
//       CreateThumbProcess(frmMain* owner) : AsyncProcess(owner), m_owner(owner) {}
//       void OnTerminate(int pid, int status) override
//       {
//           while (HasInput()) {}              // the last lines, all drained already
//           m_owner->OnProcessTerminated(this);
//           wxProcessEvent event(GetId(), pid, status);
//           m_owner->ProcessWindowEvent(event); // the window's wxEVT_END_PROCESS handler
//           delete this;
//       }
//   };
//
//   auto* process = new CreateThumbProcess(this);
//   platform::ChildOptions options;
//   options.captureOutput = options.captureError = true;
//   options.newProcessGroup = true;           // Stop reaches the tools it runs
//   if (process->Start(argv, options) == 0) delete process;
//
// - Output: the watching thread reads both streams as they come, so the child never
//   blocks on a full pipe even when nobody reads; Child().TakeLine(ChildStream::Output,
//   &line) gives one whole line at a time and never blocks on a partial one.
// - Stop: KillChild() kills the child and its group, only while it has not ended.
// - The owner goes first: it calls Detach() on each live process object. Such an object's
//   later end is not reported (OnTerminate is not called) and the object deletes itself.
// - The end is delivered through the event loop, never inside another handler. Do not
//   call wxProcess::OnTerminate from an override and then delete the object: the
//   framework's version deletes an object whose event nobody handled.
#pragma once

#include "ChildProcess.h"

#include <wx/event.h>
#include <wx/process.h>

namespace platform {

class AsyncProcess : public wxProcess {
public:
    explicit AsyncProcess(wxEvtHandler* parent = nullptr, int id = wxID_ANY);
    ~AsyncProcess() override;

    // Starts argv (argv[0] as given: a path, or a bare name on PATH). Returns the
    // process id, or 0 when it could not be started; then no end follows.
    long Start(const wxArrayString& argv, const ChildOptions& options);

    ChildProcess& Child() { return m_child; }
    const ChildProcess& Child() const { return m_child; }
    // Started and not yet ended.
    bool IsRunning() const { return m_child.IsRunning(); }
    // Kills the child (with its group when it leads one) while it has not ended.
    bool KillChild() { return m_child.Kill(); }

    // Forgets the parent: hides wxProcess::Detach. The end is then not reported and the
    // object deletes itself when it comes (at once when the child has ended already).
    void Detach();
    bool IsDetached() const { return m_detached; }

private:
    void DeliverEnd();

    // Receives the end from the watching thread. A plain handler of its own, so the
    // thread never reaches this object while a derived part of it is being destroyed;
    // what it still holds is dropped with it. Declared before m_child, which goes
    // first and so stops the thread from reaching it.
    wxEvtHandler m_relay;
    ChildProcess m_child;
    bool m_detached = false;
    bool m_ended = false;
};

} // namespace platform
