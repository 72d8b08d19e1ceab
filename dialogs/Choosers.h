// The modal file and folder choosers of the dialogs, through functions that a window
// test can replace, as with the message boxes.
#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

// What a chooser is asked: its parent, message, starting folder, preset file name and
// wildcard (the last two only for files).
struct ChooserRequest {
    wxWindow* parent = nullptr;
    wxString message;
    wxString defaultDir;
    wxString defaultFile;
    wxString wildcard;
};

// A modal open-file dialog; the chosen file's full path, or empty when cancelled.
wxString ChooseFile(const ChooserRequest& request);
// A modal, resizable folder dialog; the chosen folder, or empty when cancelled.
wxString ChooseDirectory(const ChooserRequest& request);

// Either hook answers in place of the real dialog while it is set; each setter returns
// the hook set before, and an empty hook restores the real dialog.
using ChooserHook = std::function<wxString(const ChooserRequest& request)>;
ChooserHook SetFileChooserHook(ChooserHook hook);
ChooserHook SetDirectoryChooserHook(ChooserHook hook);
