// The replaceable file and folder choosers.
#include "Choosers.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

namespace {

// Function-local statics: each hook slot is built on first use and shared by every later call; an
// empty hook means the real dialog is shown.
ChooserHook& FileHook()
{
    static ChooserHook hook;
    return hook;
}

ChooserHook& DirectoryHook()
{
    static ChooserHook hook;
    return hook;
}

// Returns the hook that was in place, so that the caller can put it back later.
ChooserHook Replace(ChooserHook& slot, ChooserHook hook)
{
    ChooserHook previous = std::move(slot);
    slot = std::move(hook);
    return previous;
}

} // namespace

wxString ChooseFile(const ChooserRequest& request)
{
    // A set hook answers instead of the dialog; otherwise a cancelled dialog gives an empty text.
    if (const ChooserHook& hook = FileHook())
        return hook(request);
    wxFileDialog dialog(request.parent, request.message, request.defaultDir, request.defaultFile,
                        request.wildcard, wxFD_OPEN);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

wxString ChooseDirectory(const ChooserRequest& request)
{
    if (const ChooserHook& hook = DirectoryHook())
        return hook(request);
    wxDirDialog dialog(request.parent, request.message, request.defaultDir,
                       wxDD_DEFAULT_STYLE | wxDD_NEW_DIR_BUTTON | wxRESIZE_BORDER);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

ChooserHook SetFileChooserHook(ChooserHook hook) { return Replace(FileHook(), std::move(hook)); }

ChooserHook SetDirectoryChooserHook(ChooserHook hook)
{
    return Replace(DirectoryHook(), std::move(hook));
}
