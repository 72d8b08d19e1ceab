// The replaceable message box of the dialogs.
#include "MessageBox.h"

#include <wx/msgdlg.h>

namespace {

MessageBoxHook& CurrentHook()
{
    static MessageBoxHook hook;
    return hook;
}

} // namespace

int ShowMessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    if (const MessageBoxHook& hook = CurrentHook())
        return hook(message, caption, style, parent);
    return wxMessageBox(message, caption, style, parent);
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook)
{
    MessageBoxHook previous = std::move(CurrentHook());
    CurrentHook() = std::move(hook);
    return previous;
}
