// Program-wide values set by the main window at start-up.
#pragma once

#include <wx/string.h>

namespace platform {
class ConfigStore;
}

// The application configuration: vendor "Orvanta", application "reelkeep10"; holds the
// "param/" values. Made by the main window, never deleted.
extern platform::ConfigStore* Config;
// The default catalogue folder: the documents folder, a separator, "Reelkeep".
extern wxString MyDocumentAlbum;
// The user's video folder; empty when the desktop names none.
extern wxString MyVideo;
// The user agent given to curl, in its double quotes.
extern const wxString UA;
// A curl proxy address; empty.
extern wxString PROXY;
