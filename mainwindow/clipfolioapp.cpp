// The application object.
#include "clipfolioapp.h"

#include "MemoryAllocator.h"
#include "ProgramPath.h"
#include "frmmain.h"

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

wxIMPLEMENT_CLASS(ClipfolioApp, wxApp);

wxBEGIN_EVENT_TABLE(ClipfolioApp, wxApp)
wxEND_EVENT_TABLE()

ClipfolioApp::ClipfolioApp() { Init(); }

ClipfolioApp::~ClipfolioApp() = default;

void ClipfolioApp::Init() {}

bool ClipfolioApp::OnInit()
{
    // Albums of many thousand records come and go: their memory stays for the next one.
    platform::KeepFreedMemoryForReuse();

    // The program folder is where the executable is, however the program was started:
    // the files beside the program are named relative to it.
    wxSetWorkingDirectory(platform::ExecutableFolder());

    {
        // A language that is not installed starts the program all the same, silently;
        // without the catalogue every text shows as its key.
        wxLogNull quiet;
        m_locale.Init(wxLANGUAGE_DEFAULT, 0);
        wxLocale::AddCatalogLookupPathPrefix(".");
        m_locale.AddCatalog("Clipfolio");
    }

    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);
    // The window icon "Clipfolio.ico".
    wxImage::AddHandler(new wxICOHandler);

    frmMain* window = new frmMain(nullptr, ID_FRMMAIN, _("Clipfolio"), wxDefaultPosition,
                                  wxSize(1000, 600), wxDEFAULT_FRAME_STYLE & ~wxCLIP_CHILDREN);
    if (!window->HasCatalogue()) {
        // The user was told why: the program ends without touching the file.
        window->Destroy();
        return false;
    }
    window->Show(true);
    return true;
}

int ClipfolioApp::OnExit() { return wxApp::OnExit(); }
