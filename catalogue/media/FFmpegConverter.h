// Runs one ffmpeg conversion and reports its start, progress and end to a handler.
#pragma once

#include "ConvertParam.h"
#include "ProcLauncherBase.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class FFmpegConverter : public ProcLauncherBase {
public:
    explicit FFmpegConverter(wxEvtHandler* handler);
    ~FFmpegConverter() override;

    // Kills the running conversion; its end events follow as for any end.
    void Cancel() override;
    // Posts ID_CONVERT_START and starts the request's command. False when the program
    // cannot be started: then no end events follow.
    virtual bool Execute(ConvertParam* param);

    // Reads what ffmpeg has written to its error output since the last call and gives
    // the progress line: "ffmpeg 25.0 % Converted" once the length is known (percent
    // set, seconds -1), else "ffmpeg 12s Processing..." (seconds set, percent -1).
    // Empty, with both -1, when no conversion runs.
    wxString GetConvertProgress(double& percent, long& seconds);
    // The end of the run: posts ID_CONVERT_RESULT and ID_CONVERT_END, then records the
    // error messages of a failed run in "CommandHistory.txt" when that file exists.
    void OnCommandTerminate();

    // The program's file name without folder and extension, from a command line.
    static wxString GetCommandNameFromPath(const wxString& command);

private:
    void RecordErrorMessages();

    int m_result_value = 0;
    wxString m_error_text; // the error output read by the last progress query
    int m_duration = 0; // seconds; 0 while unknown
    wxString m_command; // as text, for showing
    wxArrayString m_arguments; // as run
    long m_time = 0; // the last "time=" seen, in seconds
    wxString m_partial_line; // an unfinished last line, read again with the next bytes
    bool m_cancelled = false;
};
