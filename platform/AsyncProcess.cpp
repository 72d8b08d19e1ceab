// The framework's process object on top of a watched child.
#include "AsyncProcess.h"

namespace platform {

AsyncProcess::AsyncProcess(wxEvtHandler* parent, int id) : wxProcess(parent, id) {}

AsyncProcess::~AsyncProcess() = default;

long AsyncProcess::Start(const wxArrayString& argv, const ChildOptions& options)
{
    // The end arrives on the watching thread; CallAfter on m_relay moves DeliverEnd to the GUI
    // thread's event loop.
    if (!m_child.Start(argv, options, [this] { m_relay.CallAfter([this] { DeliverEnd(); }); }))
        return 0;
    SetPid(static_cast<int>(m_child.GetPid()));
    return m_child.GetPid();
}

void AsyncProcess::Detach()
{
    wxProcess::Detach();
    m_detached = true;
    // The end has been delivered already and none will follow, so the object deletes itself now.
    if (m_ended)
        delete this;
}

void AsyncProcess::DeliverEnd()
{
    // Set first, so that a Detach after this point deletes the object at once.
    m_ended = true;
    if (m_detached) {
        delete this;
        return;
    }
    OnTerminate(static_cast<int>(m_child.GetPid()), m_child.GetExitCode());
}

} // namespace platform
