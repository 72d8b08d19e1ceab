// The ffmpeg media probe (static members) and the process of one ffmpeg conversion.
#pragma once

#include "ExecProcBase.h"
#include "MovieRec.h"

#include <wx/string.h>

#include <atomic>
#include <functional>

class ProcLauncherBase;
struct SyncWait;

class VideoInfoProcess : public ExecProcBase {
public:
    using EndHandler = std::function<void()>;

    // Starts command for converter's handler with timer ID_CONVERT_TIMER; onEnd (the
    // converter's end handler) is called when the child ends.
    VideoInfoProcess(ProcLauncherBase* converter, const wxArrayString& command, EndHandler onEnd);
    ~VideoInfoProcess() override;

    void Stop();
    // Tells the converter (ExecProcBase first, then the end handler), waits 100 ms
    // and deletes the object.
    void OnTerminate(int pid, int status) override;

    // A converter that goes away first: the processes it started no longer call it.
    static void ForgetConverter(ProcLauncherBase* converter);

    // How long ffmpeg may take to read a file before the probe gives up on it.
    static constexpr long kProbeTimeLimitMs = 30000;

    // Fills size, the three dates, length, video and audio of rec from the file and
    // from "cores/ffmpeg" of programFolder. False for a missing file, one smaller than
    // 1,024 bytes, and one that ffmpeg was still reading at the time limit (it is
    // killed then).
    static bool GetVideoInfoFromFile(const wxString& path, MovieRec& rec,
                                     const wxString& programFolder,
                                     long timeLimitMs = kProbeTimeLimitMs);
    // The same probe on a thread other than the event loop's: it only waits for ffmpeg,
    // and cancel becoming true kills ffmpeg at once and makes the probe fail.
    static bool GetVideoInfoFromFile(const wxString& path, MovieRec& rec,
                                     const wxString& programFolder, const std::atomic<bool>& cancel,
                                     long timeLimitMs = kProbeTimeLimitMs);
    // Whole seconds of a "HH:MM:SS" text, as decimal text.
    static wxString hhmmssToSec(const wxString& text);

private:
    static bool ProbeFile(const wxString& path, MovieRec& rec, const wxString& programFolder,
                          long timeLimitMs, const SyncWait& how);

    ProcLauncherBase* m_converter; // not owned
    EndHandler m_on_end;
};

// The one running conversion process, or none. Cleared when that object goes away.
extern VideoInfoProcess* g_ffmpegProcess;
