// The automatic update.
#include "AutoUpdate.h"

#include "CurlCommon.h"
#include "FilePath.h"
#include "MessageBox.h"
#include "ProgramPath.h"
#include "SyncExecute.h"
#include "TempDir.h"
#include "UpdateFileNames.h"
#include "UpdateHooks.h"
#include "UpdateSettings.h"
#include "UpdateSignature.h"
#include "Util.h"
#include "frmwait.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <unistd.h>

namespace {

std::string Native(const wxString& path) { return std::string(path.fn_str()); }

// wxLogNull keeps a failed removal from showing a log message; a missing file is left alone.
void RemoveQuietly(const wxString& path)
{
    wxLogNull quiet;
    if (wxFileExists(path))
        wxRemoveFile(path);
}

// Runs curl to fetch address into path; true when it ended with exit code 0.
bool Fetch(const wxString& address, const wxString& path)
{
    // The common curl arguments come first, then -o with the target file and, last, the address;
    // curl's output and error texts are collected and dropped, and only the exit code decides.
    wxArrayString argv = CurlCommon(CurlDownloadSeconds, CurlNoSizeLimit);
    argv.Add("-o");
    argv.Add(path);
    argv.Add(address);
    wxString out, err;
    return SyncExecute(argv, &out, &err, true) == 0;
}

// Signatures go into a folder of their own: a server name never holds a separator, so
// no signature can overwrite a download that was already verified.
wxString SignatureFolder() { return AddSep(TempDir()) + "signatures/"; }

// Each server name's signature sits in the signature folder as the name plus ".sig";
// VerifyDownloads creates that folder and removes it around its use.
wxString SignaturePath(const wxString& serverName)
{
    return SignatureFolder() + serverName + ".sig";
}

} // namespace

AutoUpdate::AutoUpdate(const wxArrayString& buildUrls, const wxArrayString& buildNames)
    : m_urls(buildUrls), m_names(buildNames)
{
}

// Order matters: the checks run before anything is downloaded, the downloads stop at the first
// failure, and nothing is handed to the updater unless every file verified.
bool AutoUpdate::Run(wxWindow* parent)
{
    frmWait* wait =
        new frmWait(parent, AutoUpdate::WaitWindowId, _("frmWait"), wxDefaultPosition,
                    wxSize(400, 300), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    wait->Show();

    if (!CheckBeforeDownload()) {
        wait->Hide();
        ShowCancelled(parent);
        return false;
    }
    MakeTempDir();
    for (size_t i = 0; i < m_urls.size(); ++i) {
        if (!Download(i)) {
            wait->Hide();
            ShowCancelled(parent);
            return false;
        }
    }
    // The signatures are fetched while the wait window still says why nothing happens.
    const bool verified = VerifyDownloads();
    wait->Hide();
    if (!verified) {
        ShowCancelled(parent);
        return false;
    }
    // After the updater has been started for each changed file, the program ends through the exit
    // hook so that the updater can work.
    HandOverToUpdater();
    CurrentUpdateHooks().exitProcess(0);
    return true;
}

bool AutoUpdate::CheckBeforeDownload() const
{
    // Extra names beyond the addresses are ignored; fewer names than addresses fail before any
    // name is read.
    if (m_names.size() < m_urls.size())
        return false;
    for (size_t i = 0; i < m_urls.size(); ++i) {
        if (!IsWebAddress(m_urls[i]) || !IsSafeServerName(m_names[i]))
            return false;
    }
    UpdatePublicKey key;
    if (!UpdatePublicKeySetting(&key))
        return false;
    const wxString updater = platform::ResolveProgram(UpdaterPath());
    // The updater must exist after resolution and be executable for this process (access with
    // X_OK).
    return wxFileExists(updater) && ::access(updater.fn_str(), X_OK) == 0;
}

bool AutoUpdate::Download(size_t i) const
{
    const wxString path = UpdateDownloadPath(m_names[i]);
    if (Fetch(m_urls[i], path))
        return true;
    RemoveQuietly(path);
    return false;
}

bool AutoUpdate::VerifyDownloads() const
{
    UpdatePublicKey key;
    // good carries each step's outcome: a missing key or folder skips the loop, and the loop stops
    // at the first signature that cannot be fetched or does not verify.
    bool good = UpdatePublicKeySetting(&key);
    {
        wxLogNull quiet;
        // The folder is created private (0700) when it is missing.
        good = good && (wxDirExists(SignatureFolder()) || wxMkdir(SignatureFolder(), 0700));
    }
    for (size_t i = 0; good && i < m_urls.size(); ++i) {
        const wxString path = UpdateDownloadPath(m_names[i]);
        const wxString signature = SignaturePath(m_names[i]);
        good = Fetch(m_urls[i] + ".sig", signature) &&
            VerifyUpdateFile(key, std::string(m_names[i].utf8_str().data()), Native(path),
                             Native(signature));
    }
    // Every signature path is removed, whether it was fetched or not, and then the folder itself,
    // whatever the outcome; only a failure deletes the downloads too.
    for (size_t i = 0; i < m_urls.size(); ++i)
        RemoveQuietly(SignaturePath(m_names[i]));
    {
        wxLogNull quiet;
        wxRmdir(SignatureFolder());
    }
    if (!good)
        DeleteDownloads();
    return good;
}

void AutoUpdate::HandOverToUpdater() const
{
    const wxString programName = wxFileName(CurrentUpdateHooks().programPath()).GetFullName();
    const wxString updater = UpdaterPath();
    for (size_t j = 0; j < m_urls.size(); ++j) {
        const wxString download = UpdateDownloadPath(m_names[j]);
        const wxString target = UpdateTargetPath(m_names[j]);
        // A download identical to the installed file needs no update: it is deleted, and no
        // updater runs for it.
        if (IsSameFile(target, download)) {
            RemoveQuietly(download);
            continue;
        }
        wxArrayString argv;
        argv.Add(updater);
        argv.Add("-old");
        argv.Add(target);
        argv.Add("-new");
        argv.Add(download);
        argv.Add("-exe");
        // -exe gets the target only when it equals the program's own file name, otherwise an empty
        // argument; SyncExecute is given no output buffers here.
        argv.Add(target == programName ? target : wxString());
        SyncExecute(argv, nullptr, nullptr, false);
    }
}

void AutoUpdate::DeleteDownloads() const
{
    for (size_t i = 0; i < m_urls.size(); ++i)
        RemoveQuietly(UpdateDownloadPath(m_names[i]));
}

void AutoUpdate::ShowCancelled(wxWindow* parent) const
{
    ShowMessageBox(_("auto update cancelled."), "Message", wxOK | wxCENTRE, parent);
}

wxString AutoUpdate::UpdaterPath() const
{
    // The updater sits in the program's folder; a separator is appended to that folder's path
    // before the file name.
    return AddSep(wxFileName(CurrentUpdateHooks().programPath()).GetPath()) + "Patchrunner.exe";
}
