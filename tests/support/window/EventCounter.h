// Counts the events of one type that a window (or any event handler) processes, to show
// that an event did or did not arrive. The count comes first: the event then goes on to
// the handler's own tables, unless the counter swallows it.
#pragma once

#include <wx/event.h>

class EventCounter {
public:
    EventCounter(wxEvtHandler* source, wxEventType type, bool swallow = false)
        : m_source(source), m_type(type), m_swallow(swallow)
    {
        m_source->Bind(wxEventTypeTag<wxEvent>(m_type), &EventCounter::OnEvent, this);
    }
    ~EventCounter()
    {
        m_source->Unbind(wxEventTypeTag<wxEvent>(m_type), &EventCounter::OnEvent, this);
    }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int Count() const { return m_count; }
    // The id of the last event counted; wxID_NONE before the first.
    int LastId() const { return m_last_id; }
    void Clear() { m_count = 0; }

private:
    void OnEvent(wxEvent& event)
    {
        ++m_count;
        m_last_id = event.GetId();
        if (!m_swallow)
            event.Skip();
    }

    wxEvtHandler* m_source;
    wxEventType m_type;
    bool m_swallow;
    int m_count = 0;
    int m_last_id = wxID_NONE;
};
