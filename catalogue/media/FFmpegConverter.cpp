// One ffmpeg conversion: start, progress from its error output, end and error history.
#include "FFmpegConverter.h"

#include "SyncExecute.h"
#include "VideoInfoProcess.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/regex.h>

namespace {

const char* const kHistoryFile = "CommandHistory.txt";

long Number(const wxString& digits)
{
    long n = 0;
    digits.ToLong(&n, 10);
    return n;
}

// The text after the last line end; ffmpeg ends its progress lines with "\r".
wxString UnfinishedLine(const wxString& text)
{
    const int end = text.find_last_of("\r\n");
    return end == wxNOT_FOUND ? text : text.Mid(end + 1);
}

} // namespace

FFmpegConverter::FFmpegConverter(wxEvtHandler* handler) : ProcLauncherBase(handler) {}

FFmpegConverter::~FFmpegConverter()
{
    Cancel();
    // Their ends come later through the event loop, when this object is gone.
    VideoInfoProcess::ForgetConverter(this);
}

void FFmpegConverter::Cancel()
{
    if (g_ffmpegProcess && g_ffmpegProcess->IsChildRunning()) {
        m_cancelled = true;
        g_ffmpegProcess->Stop();
    }
}

bool FFmpegConverter::Execute(ConvertParam* param)
{
    if (!param)
        return false;
    m_command = param->GetCommandLine();
    postEvent(ID_CONVERT_START, GetCommandNameFromPath(m_command), MESSAGE_NORMAL);
    m_result_value = param->m_value;
    m_duration = 0;
    m_time = 0;
    m_arguments = param->m_command;
    m_error_text.clear();
    m_partial_line.clear();
    m_cancelled = false;

    auto* process = new VideoInfoProcess(this, m_arguments, [this] { OnCommandTerminate(); });
    if (!process->IsChildRunning()) {
        // Nothing runs, so no end will ever delete it.
        delete process;
        return false;
    }
    g_ffmpegProcess = process;
    return true;
}

wxString FFmpegConverter::GetConvertProgress(double& percent, long& seconds)
{
    seconds = -1;
    percent = -1.0;
    m_error_text.clear();
    if (!g_ffmpegProcess)
        return wxString();

    const std::string bytes = g_ffmpegProcess->TakeChildError();
    m_error_text = wxString::From8BitData(bytes.data(), bytes.size());

    // A line cut between two reads is read whole the next time.
    const wxString text = m_partial_line + m_error_text;
    m_partial_line = UnfinishedLine(text);

    wxRegEx duration("Duration: (..):(..):(..)", wxRE_EXTENDED);
    if (duration.Matches(text))
        m_duration = static_cast<int>(Number(duration.GetMatch(text, 1)) * 3600 +
                                      Number(duration.GetMatch(text, 2)) * 60 +
                                      Number(duration.GetMatch(text, 3)));

    // Plain seconds ("time=150") or, as ffmpeg writes it today, "time=00:02:30.00".
    // Without a new "time=" the last one seen stands.
    wxRegEx time("time=([0-9]+)(:([0-9]+):([0-9]+))?", wxRE_EXTENDED);
    if (time.Matches(text)) {
        size_t start = 0, length = 0;
        if (time.GetMatch(&start, &length, 2) && length > 0)
            m_time = Number(time.GetMatch(text, 1)) * 3600 + Number(time.GetMatch(text, 3)) * 60 +
                Number(time.GetMatch(text, 4));
        else
            m_time = Number(time.GetMatch(text, 1));
    }

    if (m_duration != 0) {
        double p = (static_cast<double>(m_time) * 100.0) / m_duration;
        if (!(p >= 0.0 && p < 100.0))
            p = 0.0;
        percent = p;
        return wxString::Format(_("ffmpeg %2.1f %% Converted"), p);
    }
    seconds = m_time;
    return wxString::Format(_("ffmpeg %lds Processing..."), m_time);
}

void FFmpegConverter::OnCommandTerminate()
{
    postEvent(ID_CONVERT_RESULT, "Not Used", m_result_value);
    postEvent(ID_CONVERT_END, MESSAGE_NORMAL);
    if (m_error_text.empty())
        RecordErrorMessages();
}

// Runs the command again to catch its error messages for the history file. Only when
// that file exists, since nothing is written otherwise, and never after a cancel,
// which would run the cancelled conversion again in full.
void FFmpegConverter::RecordErrorMessages()
{
    if (m_cancelled || !wxFileExists(kHistoryFile) || m_arguments.empty())
        return;
    wxString out, err;
    SyncExecute(m_arguments, &out, &err, true);
    if (!err.Contains("Error") && !err.Contains("incorrect"))
        return;
    wxFFile history(kHistoryFile, "ab");
    if (!history.IsOpened())
        return;
    wxString lines = "==================\r\n=Error Messages===\r\n==================\r\n";
    wxString errorLines = err;
    if (!errorLines.empty() && !errorLines.EndsWith("\n"))
        errorLines += "\n";
    errorLines.Replace("\n", "\r\n");
    lines += errorLines;
    lines += "====================================\r\n";
    history.Write(lines, wxConvUTF8);
    history.Close();
}

wxString FFmpegConverter::GetCommandNameFromPath(const wxString& command)
{
    wxString program;
    if (command.StartsWith("\"")) {
        // A program path that holds a blank stands in double quotes, with quotes and
        // backslashes inside it escaped by a backslash.
        for (size_t i = 1; i < command.length() && command[i] != '"'; ++i) {
            if (command[i] == '\\' && i + 1 < command.length())
                ++i;
            program += command[i];
        }
    } else {
        program = command.BeforeFirst(' ');
    }
    wxString name = program.AfterLast('/');
    const int dot = name.Find('.', true);
    if (dot > 0)
        name = name.Left(dot);
    return name;
}
