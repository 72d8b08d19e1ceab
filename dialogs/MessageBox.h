// Message boxes of the dialogs, through one function that a window test can replace,
// so that no test ever waits on a modal box nobody answers.
#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

// Shows a message box as wxMessageBox does and returns its answer (wxYES, wxNO, wxOK,
// wxCANCEL), or hands it to the hook when one is set.
int ShowMessageBox(const wxString& message, const wxString& caption, long style,
                   wxWindow* parent = nullptr);

using MessageBoxHook = std::function<int(const wxString& message, const wxString& caption,
                                         long style, wxWindow* parent)>;

// Replaces the message box by hook (an empty hook restores the real box); returns the
// hook that was set before.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// Sets a hook for the life of the object, then puts the earlier one back.
class ScopedMessageBoxHook {
public:
    explicit ScopedMessageBoxHook(MessageBoxHook hook)
        : m_previous(SetMessageBoxHook(std::move(hook)))
    {
    }
    ~ScopedMessageBoxHook() { SetMessageBoxHook(std::move(m_previous)); }
    ScopedMessageBoxHook(const ScopedMessageBoxHook&) = delete;
    ScopedMessageBoxHook& operator=(const ScopedMessageBoxHook&) = delete;

private:
    MessageBoxHook m_previous;
};
