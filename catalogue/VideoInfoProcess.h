// The ffmpeg media probe (static members) and the process of one ffmpeg conversion.
#pragma once

#include "ExecProcBase.h"
#include "MovieRec.h"

#include <wx/string.h>

class VideoInfoProcess : public ExecProcBase {
public:
    // Fills size, the three dates, length, video and audio of rec from the file and
    // from "cores/ffmpeg" of programFolder. False for a missing file or one smaller
    // than 1,024 bytes.
    static bool GetVideoInfoFromFile(const wxString& path, MovieRec& rec, const wxString& programFolder);
    // Whole seconds of a "HH:MM:SS" text, as decimal text.
    static wxString hhmmssToSec(const wxString& text);
};
