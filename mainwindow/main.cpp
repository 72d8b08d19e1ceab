// The program Reelkeep.
#include "clipfolioapp.h"

wxIMPLEMENT_APP(ClipfolioApp);
