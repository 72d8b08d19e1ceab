// Posting a launcher's events to its handler.
#include "ProcLauncherBase.h"

wxDEFINE_EVENT(CONVERT_COMMAND_EVENT, wxThreadEvent);

namespace {

void Post(wxEvtHandler* handler, int id, const wxString* text, int value)
{
    // Without a handler the event is dropped.
    if (!handler)
        return;
    wxThreadEvent event(CONVERT_COMMAND_EVENT, id);
    if (text)
        event.SetString(*text);
    event.SetInt(value);
    // AddPendingEvent queues a copy, so the handler sees it later when its event loop processes
    // pending events, not during this call.
    handler->AddPendingEvent(event);
}

} // namespace

void ProcLauncherBase::postEvent(int id, const wxString& text, MessageType type)
{
    Post(m_handler, id, &text, type);
}

void ProcLauncherBase::postEvent(int id, const wxString& text, int value)
{
    Post(m_handler, id, &text, value);
}

// No text: the event's string stays empty and its int is type.
void ProcLauncherBase::postEvent(int id, MessageType type) { Post(m_handler, id, nullptr, type); }
