// A launcher of one child program that tells an event handler how its run goes.
#pragma once

#include <wx/event.h>
#include <wx/string.h>

// Ids of the menu-command events that a launcher posts to its handler, and of the
// timer event that the running child sends it every second.
enum ConvertEventId {
    ID_CONVERT_START = 30001, // text: the program's name
    ID_CONVERT_RESULT = 30003, // text: "Not Used", int: the request's value
    ID_CONVERT_END = 30006, // after the result
    ID_CONVERT_TIMER = 60001, // timer ticks while the child runs
};

// The events of a launcher: an id of the list above, a text and an int. They are
// wxThreadEvent, since the catalogue knows no windows and so no menu commands.
wxDECLARE_EVENT(CONVERT_COMMAND_EVENT, wxThreadEvent);

class ProcLauncherBase {
public:
    enum MessageType {
        MESSAGE_NORMAL = 0,
    };

    explicit ProcLauncherBase(wxEvtHandler* handler = nullptr) : m_handler(handler) {}
    virtual ~ProcLauncherBase() = default;
    ProcLauncherBase(const ProcLauncherBase&) = delete;
    ProcLauncherBase& operator=(const ProcLauncherBase&) = delete;

    virtual void Cancel() = 0;

    wxEvtHandler* GetHandler() const { return m_handler; }

protected:
    // Each adds a CONVERT_COMMAND_EVENT with the id to the handler's pending events
    // (nothing without a handler); the int of the event is type or value.
    void postEvent(int id, const wxString& text, MessageType type);
    void postEvent(int id, const wxString& text, int value);
    void postEvent(int id, MessageType type);

    wxEvtHandler* m_handler; // not owned
};
