// The rules of the update check that the main window runs at start-up and on "&Update".
#pragma once

#include <wx/string.h>

class ServerDefinedParam;

// The path of the update description on the update server.
extern const wxString UpdateDescriptionPath;

// The address of the update description: the server (scheme and host, a trailing "/"
// ignored), the description's path, "?app=" with the product code and "&ver=" with the
// running version ("10_0_0"), the last two percent-encoded. Empty when the server is
// not an http or https address: then no check runs at all.
wxString UpdateDescriptionAddress(const wxString& server, const wxString& productCode,
                                  const wxString& version);

// Whether the update dialog comes up after a description was read: always when the user
// asked, else when the server's version or build differs from the running one, or its
// notice stamp is newer (text order by character code) than the one already announced.
bool UpdateDialogDue(bool manual, const wxString& version, const wxString& build,
                     const ServerDefinedParam& param, const wxString& announcedNotice);
