// The snapshot process: started, drained, killed and ended for one thumbnail job.
#include "CreateThumbProcess.h"

#include "FileNames.h"
#include "MissingTool.h"

#include <wx/window.h>

#include <utility>

namespace {

const size_t kKeptErrorBytes = 64 * 1024;

} // namespace

CreateThumbProcess::CreateThumbProcess(wxWindow* owner, EndHandler ended, const wxString& command,
                                       const ThumbTicket& ticket)
    : platform::AsyncProcess(owner, wxID_ANY), m_owner(owner), m_command(command),
      m_ended(std::move(ended)), m_ticket(ticket)
{
}

CreateThumbProcess::~CreateThumbProcess() = default;

long CreateThumbProcess::Start(const wxArrayString& argv)
{
    platform::ChildOptions options;
    options.captureOutput = true;
    options.captureError = true;
    options.newProcessGroup = true; // Stop reaches the ffmpeg or mplayer it runs
    return AsyncProcess::Start(argv, options);
}

bool CreateThumbProcess::HasInput()
{
    // The child's output is read into buffers as it comes; nothing here waits for a
    // line to be completed.
    bool any = false;
    if (Child().HasData(platform::ChildStream::Output)) {
        Child().Take(platform::ChildStream::Output);
        any = true;
    }
    if (Child().HasData(platform::ChildStream::Error)) {
        const std::string bytes = Child().Take(platform::ChildStream::Error);
        // The tool names a missing program before it runs any: the start is enough, and
        // a tool that writes megabytes costs no memory.
        if (m_error_start.size() < kKeptErrorBytes)
            m_error_start.append(bytes, 0, kKeptErrorBytes - m_error_start.size());
        any = true;
    }
    return any;
}

void CreateThumbProcess::KillTool()
{
    if (IsRunning() && KillChild())
        m_ticket.killed = true;
}

void CreateThumbProcess::Detach()
{
    m_owner = nullptr;
    AsyncProcess::Detach(); // may delete the object
}

void CreateThumbProcess::OnTerminate(int pid, int status)
{
    while (HasInput()) {
    }
    m_ticket.missingTools = MissingToolLines(platform::FileNameText(m_error_start));
    if (m_owner) {
        m_ended(this);
        // Sent here, not by the framework's OnTerminate, which deletes an object whose
        // event nobody handled.
        wxProcessEvent event(m_id, pid, status);
        event.SetEventObject(this);
        m_owner->ProcessWindowEvent(event);
    }
    delete this;
}
