// The update parameters read from the update description the maker's server sends.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// One record, made empty and kept by the main window for its whole life. The message
// lists and the build lists pair by position: message i with address i, download
// address i with server file name i.
class ServerDefinedParam {
public:
    // Reads the update description at xmlPath; currentVersion is the running version
    // in the "10_0_0" form. True when it was read: the lists then hold this
    // description's entries, the text fields the elements it had (the others keep
    // their earlier values), "param/LatestVersion" and "param/Version" are written
    // and the file is deleted. False when the file is larger than
    // UpdateDescriptionMaxBytes, cannot be loaded or parsed, or its root is not
    // "reelkeep": nothing changes and the file stays. Shows nothing.
    bool SetUpdateConfig(wxString xmlPath, wxString currentVersion);

    wxArrayString m_messages;
    wxArrayString m_message_urls;
    wxString m_latest_version;
    wxString m_latest_notice;
    wxString m_latest_build;
    wxArrayString m_build_urls;
    wxArrayString m_build_names;
};
