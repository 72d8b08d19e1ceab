// The automatic update: downloads every file of the newest build into the temp folder,
// verifies each against the maker's signature, hands each changed file to the updater
// "Patchrunner" beside the program and ends the program so the updater can work.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxWindow;

class AutoUpdate {
public:
    // The id of the wait window shown while the update downloads.
    static constexpr int WaitWindowId = 10053;

    // Download address i goes with server file name i.
    AutoUpdate(const wxArrayString& buildUrls, const wxArrayString& buildNames);

    // Runs the update with a wait window over parent. Returns only when the update was
    // cancelled (after "auto update cancelled." was shown); a finished update ends the
    // process through the exit hook, and returns only when a test replaced that hook.
    // Target paths count from the working folder, which is the program folder.
    bool Run(wxWindow* parent);

private:
    // Every address a web address, every name safe, a name for each address, a valid
    // public key set and the updater present.
    bool CheckBeforeDownload() const;
    // Downloads file i into its download path; on failure deletes it.
    bool Download(size_t i) const;
    // Fetches each file's signature and verifies it; on failure deletes every download.
    bool VerifyDownloads() const;
    // Starts the updater for each file that differs from the installed one and deletes
    // the downloads that do not.
    void HandOverToUpdater() const;
    void DeleteDownloads() const;
    void ShowCancelled(wxWindow* parent) const;

    wxString UpdaterPath() const;

    wxArrayString m_urls;
    wxArrayString m_names;
};
