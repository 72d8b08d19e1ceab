// Event pumping for tests that wait on timers and child processes.
#include "EventPump.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace {

void PumpOnce()
{
    if (wxTheApp) {
        wxTheApp->ProcessPendingEvents();
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
            while (loop->Pending())
                loop->Dispatch();
            loop->ProcessIdle();
        }
    }
    wxMilliSleep(5);
}

} // namespace

void PumpEvents(int ms)
{
    wxStopWatch watch;
    while (watch.Time() < ms)
        PumpOnce();
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() >= timeoutMs)
            return done();
        PumpOnce();
    }
    return true;
}
