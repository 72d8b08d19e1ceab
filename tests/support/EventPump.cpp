// Event pumping for tests that wait on timers and child processes.
#include "EventPump.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace {

// Dispatches what is there; true when something was dispatched or an idle handler
// asked for more.
bool DispatchAvailable()
{
    bool busy = false;
    if (wxTheApp) {
        if (wxTheApp->HasPendingEvents()) {
            busy = true;
            wxTheApp->ProcessPendingEvents();
        }
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
            while (loop->Pending()) {
                busy = true;
                loop->Dispatch();
            }
            if (loop->ProcessIdle())
                busy = true;
        }
    }
    return busy;
}

void PumpOnce()
{
    DispatchAvailable();
    wxMilliSleep(5);
}

} // namespace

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

bool PumpUntilSettled(int timeoutMs)
{
    wxStopWatch watch;
    // Quiet twice in a row: an event handled may queue the next one a moment later
    // (a size event's layout, an idle handler's posted command).
    int quiet = 0;
    while (quiet < 2) {
        if (watch.Time() >= timeoutMs)
            return false;
        if (DispatchAvailable())
            quiet = 0;
        else
            ++quiet;
        wxMilliSleep(1);
    }
    return true;
}
