// The update check and the About window.
#include "frmmain.h"

#include "ConfigStore.h"
#include "ProgramValues.h"

#include <wx/datetime.h>

void frmMain::StartupUpdateCheck()
{
    if (Config->Read("param/LastUsedDay", wxString()) == wxDateTime::Now().Format("%x"))
        return;
    m_announced_notice = Config->Read("param/LatestNotice", wxString("0000"));
    UpdateProc(false);
    Config->Write("param/LatestNotice", m_announced_notice);
}

// Still to come: fetch and read the update description, show the update dialog when due.
void frmMain::UpdateProc(bool manual) {}

// Still to come: "&Update" checks at once.
void frmMain::OnMenuitemUpdateClick(wxCommandEvent& event) {}

// Still to come: "&About" opens the about window.
void frmMain::OnAboutClick(wxCommandEvent& event) {}

// Still to come: the second About entry, which "&About" never reaches.
void frmMain::OnAbout(wxCommandEvent& event) {}
