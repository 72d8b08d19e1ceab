// The replaceable message box of the dialogs.
#include "MessageBox.h"

#include <wx/msgdlg.h>

#include <glib-object.h>

namespace {

MessageBoxHook& CurrentHook()
{
    static MessageBoxHook hook;
    return hook;
}

// The toolkit's message box, with its caption as the title whatever the caption is: the
// GTK port leaves the title empty when the caption equals its default ("Message"). The
// title is given to the box's window as it is shown, before it reaches the screen.
class CaptionedMessageDialog : public wxMessageDialog {
public:
    CaptionedMessageDialog(wxWindow* parent, const wxString& message, const wxString& caption,
                           long style)
        : wxMessageDialog(parent, message, caption, style), m_title(caption.utf8_str())
    {
    }

    int ShowModal() override
    {
        // The box's window exists only inside ShowModal: the title goes to it when it
        // is shown.
        const guint show = g_signal_lookup("show", g_type_from_name("GtkWidget"));
        const gulong hook =
            show ? g_signal_add_emission_hook(show, 0, &TitleOnShow, this, nullptr) : 0;
        const int answer = wxMessageDialog::ShowModal();
        if (hook)
            g_signal_remove_emission_hook(show, hook);
        return answer;
    }

private:
    static gboolean TitleOnShow(GSignalInvocationHint*, guint count, const GValue* values,
                                gpointer data)
    {
        auto* self = static_cast<CaptionedMessageDialog*>(data);
        if (count > 0 && self->m_widget && G_VALUE_HOLDS_OBJECT(&values[0]) &&
            g_value_get_object(&values[0]) == static_cast<gpointer>(self->m_widget))
            g_object_set(g_value_get_object(&values[0]), "title", self->m_title.data(), nullptr);
        return TRUE; // stays for the rest of ShowModal
    }

    const wxScopedCharBuffer m_title;
};

// As wxMessageBox shows its box: a box without an icon gets the question or the
// information icon, and the answer is one of wxYES, wxNO, wxOK, wxCANCEL, wxHELP.
int ShowRealBox(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    if (!(style & wxICON_NONE) && !(style & wxICON_MASK))
        style |= (style & wxYES) ? wxICON_QUESTION : wxICON_INFORMATION;
    CaptionedMessageDialog box(parent, message, caption, style);
    switch (box.ShowModal()) {
    case wxID_OK:
        return wxOK;
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    case wxID_HELP:
        return wxHELP;
    default:
        return wxCANCEL;
    }
}

} // namespace

int ShowMessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    if (const MessageBoxHook& hook = CurrentHook())
        return hook(message, caption, style, parent);
    return ShowRealBox(message, caption, style, parent);
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook)
{
    MessageBoxHook previous = std::move(CurrentHook());
    CurrentHook() = std::move(hook);
    return previous;
}
