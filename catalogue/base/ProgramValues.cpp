// Definitions of the program-wide values, apart from the main window so that the
// catalogue and its tests link without it.
#include "ProgramValues.h"

platform::ConfigStore* Config = nullptr;
wxString MyDocumentAlbum;
wxString MyVideo;
const wxString UA = "\"Mozilla/5.0\"";
wxString PROXY;
