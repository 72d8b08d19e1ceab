// Loading the window icon.
#include "ClipfolioIcon.h"

#include <wx/filefn.h>
#include <wx/icon.h>
#include <wx/imagbmp.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/toplevel.h>

// Does nothing when window is null or the file is missing, so callers can use it without checking
// either first.
void SetClipfolioIcon(wxTopLevelWindow* window)
{
    const wxString file = "Clipfolio.ico";
    if (!window || !wxFileExists(file))
        return;
    wxLogNull quiet;
    // The ICO handler is added only when none is registered yet, so repeated calls never register
    // a second one.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO))
        wxImage::AddHandler(new wxICOHandler);
    wxIcon icon;
    if (icon.LoadFile(file, wxBITMAP_TYPE_ICO) && icon.IsOk())
        window->SetIcon(icon);
}
