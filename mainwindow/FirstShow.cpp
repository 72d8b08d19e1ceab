// The main window's first show.
#include "FirstShow.h"

#include <wx/app.h>
#include <wx/toplevel.h>

#include <dlfcn.h>

namespace {

struct Allocation {
    int x, y, width, height; // GtkAllocation
};
using GetAllocation = void (*)(GtkWidget* widget, Allocation* allocation);
using SetAllocation = void (*)(GtkWidget* widget, const Allocation* allocation);
using IsRealized = int (*)(GtkWidget* widget);

// The GTK library that wx has loaded: the program is built without GTK's headers.
template <typename Function> Function GtkFunction(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// Moves the window once it is on the screen, then goes.
class PlaceKeeper : public wxEvtHandler {
public:
    PlaceKeeper(wxTopLevelWindow* window, const wxPoint& place) : m_window(window), m_place(place)
    {
        m_window->Bind(wxEVT_IDLE, &PlaceKeeper::OnIdle, this);
        m_window->Bind(wxEVT_DESTROY, &PlaceKeeper::OnDestroy, this);
    }

private:
    void OnIdle(wxIdleEvent& event)
    {
        event.Skip();
        if (!m_window->IsShownOnScreen())
            return;
        if (m_window->GetPosition() != m_place)
            m_window->Move(m_place);
        Finish();
    }
    void OnDestroy(wxWindowDestroyEvent& event)
    {
        event.Skip();
        if (event.GetEventObject() == m_window)
            Finish();
    }
    void Finish()
    {
        m_window->Unbind(wxEVT_IDLE, &PlaceKeeper::OnIdle, this);
        m_window->Unbind(wxEVT_DESTROY, &PlaceKeeper::OnDestroy, this);
        // Not at once: this object's handler is running. The application deletes it at
        // its next idle time, or at its end: a window on its way out runs no more calls.
        wxTheApp->ScheduleForDestruction(this);
    }

    wxTopLevelWindow* m_window;
    const wxPoint m_place;
};

} // namespace

void PrepareFirstShow(wxTopLevelWindow* window)
{
    static const auto getAllocation = GtkFunction<GetAllocation>("gtk_widget_get_allocation");
    static const auto setAllocation = GtkFunction<SetAllocation>("gtk_widget_set_allocation");
    static const auto isRealized = GtkFunction<IsRealized>("gtk_widget_get_realized");
    GtkWidget* widget = static_cast<GtkWidget*>(window->GetHandle());
    if (!widget || !getAllocation || !setAllocation || !isRealized || isRealized(widget))
        return;
    Allocation allocation{};
    getAllocation(widget, &allocation);
    // Only a widget that was never laid out (GTK's 1 x 1).
    if (allocation.width > 1 || allocation.height > 1)
        return;
    const wxSize client = window->GetClientSize();
    const wxSize outer = window->GetSize();
    // The widget holds the client area with the menu bar: the outer size less the
    // window manager's frame, which wx does not know yet (then both are the same).
    allocation.width = std::max(outer.GetWidth(), client.GetWidth());
    allocation.height = std::max(outer.GetHeight(), client.GetHeight());
    setAllocation(widget, &allocation);
}

void KeepPlaceOnceShown(wxTopLevelWindow* window, const wxPoint& place)
{
    new PlaceKeeper(window, place);
}
