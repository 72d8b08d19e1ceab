// The child process of one ffmpeg conversion, which reports its end to the converter.
#include "VideoInfoProcess.h"

#include "ProcLauncherBase.h"

#include <wx/utils.h>

#include <set>

VideoInfoProcess* g_ffmpegProcess = nullptr;

namespace {

// Every conversion process not yet deleted, so that a converter deleted before its
// processes end can be forgotten by all of them (a replaced one runs on too).
std::set<VideoInfoProcess*>& LiveProcesses()
{
    static std::set<VideoInfoProcess*> live;
    return live;
}

} // namespace

VideoInfoProcess::VideoInfoProcess(ProcLauncherBase* converter, const wxArrayString& command,
                                   EndHandler onEnd)
    : ExecProcBase(converter ? converter->GetHandler() : nullptr, command, ID_CONVERT_TIMER),
      m_converter(converter), m_on_end(std::move(onEnd))
{
    LiveProcesses().insert(this);
}

VideoInfoProcess::~VideoInfoProcess()
{
    LiveProcesses().erase(this);
    if (g_ffmpegProcess == this)
        g_ffmpegProcess = nullptr;
}

void VideoInfoProcess::Stop() { ExecProcBase::Stop(); }

void VideoInfoProcess::OnTerminate(int pid, int status)
{
    ExecProcBase::OnTerminate(pid, status);
    if (m_converter && m_on_end)
        m_on_end();
    wxMilliSleep(100);
    delete this;
}

void VideoInfoProcess::ForgetConverter(ProcLauncherBase* converter)
{
    for (VideoInfoProcess* process : LiveProcesses()) {
        if (process->m_converter == converter) {
            process->m_converter = nullptr;
            process->m_on_end = nullptr;
        }
    }
}
