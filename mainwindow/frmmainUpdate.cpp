// The update check and the About window.
#include "frmmain.h"

#include "AppVersion.h"
#include "ConfigStore.h"
#include "CurlCommon.h"
#include "MakerSite.h"
#include "ProgramValues.h"
#include "ServerDefinedParam.h"
#include "SyncExecute.h"
#include "TempDir.h"
#include "UpdateCheck.h"
#include "UpdateSettings.h"
#include "dlgupdate.h"
#include "frmabout.h"

#include <wx/datetime.h>

namespace {

// The check at start-up holds up the first window while curl runs, so its run may take
// this long at the most; the check the user asks for may take longer.
constexpr long StartupCheckSeconds = 8;

const long UpdateDialogStyle =
    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;
const long AboutWindowStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;

} // namespace

void frmMain::StartupUpdateCheck()
{
    if (Config->Read("param/LastUsedDay", wxString()) == wxDateTime::Now().Format("%x"))
        return;
    m_announced_notice = Config->Read("param/LatestNotice", wxString("0000"));
    UpdateProc(false);
    Config->Write("param/LatestNotice", m_announced_notice);
}

void frmMain::UpdateProc(bool manual)
{
    const wxString version = m_app_version->GetRegString();
    const wxString build = m_app_version->GetBuildString();
    // No update server set: no check at all, as silent as a failed one.
    const wxString address =
        UpdateDescriptionAddress(UpdateServerSetting(), ProductCodeSetting(), version);
    if (address.empty())
        return;

    const wxString file = TempDir() + "_update.xml";
    wxArrayString argv = CurlCommon(manual ? CurlDescriptionSeconds : StartupCheckSeconds);
    argv.Add("-o");
    argv.Add(file);
    argv.Add(address);
    wxString out, err;
    if (SyncExecute(argv, &out, &err, true) != 0)
        return;
    if (!m_server_param->SetUpdateConfig(file, version))
        return;

    // The check at start-up runs before the frame exists; its dialog then has no parent.
    wxWindow* parent = GetHandle() ? this : nullptr;
    dlgUpdate* dialog = new dlgUpdate(parent, ID_DLGUPDATE, _("dlgUpdate"), wxDefaultPosition,
                                      wxSize(400, 300), UpdateDialogStyle);
    dialog->setLatestBuildInfo(m_server_param->m_build_urls, m_server_param->m_build_names);
    dialog->setMessages(version, build, m_server_param->m_latest_version,
                        m_server_param->m_latest_build, m_server_param->m_messages,
                        m_server_param->m_message_urls);
    if (UpdateDialogDue(manual, version, build, *m_server_param, m_announced_notice)) {
        m_announced_notice = m_server_param->m_latest_notice;
        dialog->ShowModal();
        Config->Flush();
    }
    dialog->Destroy();
}

void frmMain::OnMenuitemUpdateClick(wxCommandEvent& event) { UpdateProc(true); }

void frmMain::OnAboutClick(wxCommandEvent& event)
{
    frmAbout* about = new frmAbout(this, m_app_version.get(), ID_FRMABOUT, _("frmAbout"),
                                   wxDefaultPosition, wxSize(450, 300), AboutWindowStyle);
    about->Show();
}

// The first About entry of the event table takes every "&About" command; this one is
// kept for the table's order and does the same.
void frmMain::OnAbout(wxCommandEvent& event) { OnAboutClick(event); }
