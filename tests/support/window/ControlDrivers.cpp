// Control drivers for window tests.
#include "ControlDrivers.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/htmllbox.h>
#include <wx/textctrl.h>

namespace {

wxWindow* Child(wxWindow* parent, int id)
{
    wxWindow* child = parent->FindWindow(id);
    EXPECT_NE(child, nullptr) << "no control with id " << id;
    return child;
}

} // namespace

void SetText(wxWindow* parent, int id, const wxString& text)
{
    wxWindow* child = Child(parent, id);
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
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
}
