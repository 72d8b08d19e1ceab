// The application object: the program folder, the language, the image formats and
// the main window.
#pragma once

#include <wx/app.h>
#include <wx/intl.h>

class ClipfolioApp : public wxApp {
    wxDECLARE_CLASS(ClipfolioApp);
    wxDECLARE_EVENT_TABLE();

public:
    ClipfolioApp();
    ~ClipfolioApp() override;

    void Init();
    bool OnInit() override;
    int OnExit() override;

private:
    wxLocale m_locale;
};

wxDECLARE_APP(ClipfolioApp);
