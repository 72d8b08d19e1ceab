// Control drivers for window tests.
#include "ControlDrivers.h"

#include "EventCounter.h"
#include "EventPump.h"
#include "ScreenWindows.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/htmllbox.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace {

wxWindow* Child(wxWindow* parent, int id)
{
    wxWindow* child = parent->FindWindow(id);
    // EXPECT_NE records a failure but goes on; callers must still handle the null it returns.
    EXPECT_NE(child, nullptr) << "no control with id " << id;
    return child;
}

// Notes whether a window has handled a size event that left it at a given size.
class SizeWatch {
public:
    SizeWatch(wxWindow* window, const wxSize& size) : m_window(window), m_size(size)
    {
        m_window->Bind(wxEVT_SIZE, &SizeWatch::OnSize, this);
    }
    ~SizeWatch() { m_window->Unbind(wxEVT_SIZE, &SizeWatch::OnSize, this); }
    SizeWatch(const SizeWatch&) = delete;
    SizeWatch& operator=(const SizeWatch&) = delete;

    bool Seen() const { return m_seen; }

private:
    void OnSize(wxSizeEvent& event)
    {
        // Only a size event that leaves the window at the wanted size counts; sizes passed on the
        // way are ignored.
        if (m_window->GetSize() == m_size)
            m_seen = true;
        // Skip lets the window's own size handlers, and so its layout, still run.
        event.Skip();
    }

    wxWindow* m_window;
    wxSize m_size;
    bool m_seen = false;
};

// Whether the window system shows a top-level window titled title at rect.
bool OnScreenAt(const wxString& title, const wxRect& rect)
{
    // The title and the rect must both match exactly.
    for (const ScreenWindow& window : ViewableWindows())
        if (window.title == title && window.rect == rect)
            return true;
    return false;
}

} // namespace

void SetText(wxWindow* parent, int id, const wxString& text)
{
    wxWindow* child = Child(parent, id);
    // A text box is tried before a combo box.
    if (auto* box = wxDynamicCast(child, wxTextCtrl))
        box->SetValue(text);
    else if (auto* combo = wxDynamicCast(child, wxComboBox))
        combo->SetValue(text);
    else if (child)
        ADD_FAILURE() << "id " << id << " is no text box";
}

void SetTicked(wxWindow* parent, int id, bool ticked)
{
    auto* box = wxDynamicCast(Child(parent, id), wxCheckBox);
    if (!box)
        return;
    // SetValue sends no check box event, so one is built with the new state as its int and
    // processed right away.
    box->SetValue(ticked);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(box);
    event.SetInt(ticked ? 1 : 0);
    box->ProcessWindowEvent(event);
}

void ClickButton(wxWindow* parent, int id)
{
    wxWindow* button = Child(parent, id);
    if (!button)
        return;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

void ChooseEntry(wxWindow* parent, int id, int index)
{
    auto* choice = wxDynamicCast(Child(parent, id), wxChoice);
    if (!choice)
        return;
    // The event carries both the index and its text, as a user's choice would.
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetEventObject(choice);
    event.SetInt(index);
    event.SetString(choice->GetString(index));
    choice->ProcessWindowEvent(event);
}

void SelectListRow(wxSimpleHtmlListBox* list, int row)
{
    list->SetSelection(row);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(row);
    list->ProcessWindowEvent(event);
}

void ChooseMenuItem(wxWindow* frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    // The frame itself is the event object, and its handlers run before this returns.
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
}

bool GiveFocus(wxWindow* control)
{
    // When the control already has the focus, no focus event would come, so the function only lets
    // pending events settle.
    if (wxWindow::FindFocus() == control && control->HasFocus())
        return PumpUntilSettled();
    // The counter is bound before SetFocus, so the focus event cannot arrive unseen.
    EventCounter focused(control, wxEVT_SET_FOCUS);
    control->SetFocus();
    return PumpUntil([&] { return focused.Count() > 0; }) && PumpUntilSettled();
}

bool MovePointerTo(wxUIActionSimulator& simulator, const wxPoint& screenPoint)
{
    simulator.MouseMove(screenPoint);
    // Waits until the reported pointer position equals the target exactly, then lets the motion
    // events settle.
    return PumpUntil([&] { return wxGetMousePosition() == screenPoint; }) && PumpUntilSettled();
}

bool PlaceWindow(wxTopLevelWindow* window, const wxRect& rect)
{
    // A window already of that size gets no size event.
    const bool sameSize = window->GetSize() == rect.GetSize();
    // The watch is bound before SetSize, so the size event it waits for cannot be missed.
    SizeWatch sized(window, rect.GetSize());
    window->SetSize(rect);
    const auto placed = [&] {
        // Each of the three conditions must hold: the size event seen (or not needed), the
        // window's own rect, and the window system's report.
        return (sameSize || sized.Seen()) && window->GetRect() == rect &&
            OnScreenAt(window->GetTitle(), rect);
    };
    // The window system's notes of earlier places may still be on their way: the window
    // has its place once they are all handled.
    return PumpUntil(placed) && PumpUntilSettled() && placed();
}
