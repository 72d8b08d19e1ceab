// Definitions of the owning result lists of the watch, score and scratch records.
#include "ScoreRec.h"
#include "TempFilesRec.h"
#include "WatchRec.h"

#include <wx/listimpl.cpp>

WX_DEFINE_LIST(WatchRecListBase);
WX_DEFINE_LIST(ScoreRecListBase);
WX_DEFINE_LIST(TempFilesRecListBase);
