// Run ids and the one-process-at-a-time rule of the thumbnail queue.
#include "ThumbRunGate.h"

unsigned ThumbRunGate::BeginRun()
{
    if (++m_run == 0)
        m_run = 1;
    // A start that waited belonged to the run before; the new run asks again itself.
    m_waiting = false;
    return m_run;
}

bool ThumbRunGate::MayStartJob()
{
    if (!ProcessAlive())
        return true;
    m_waiting = true;
    return false;
}

ThumbRunGate::End ThumbRunGate::ProcessEnded(unsigned run)
{
    if (m_alive > 0)
        --m_alive;
    return IsCurrent(run) ? End::CurrentJob : End::EarlierRun;
}

bool ThumbRunGate::TakeWaitingStart()
{
    const bool waiting = m_waiting && !ProcessAlive();
    if (waiting)
        m_waiting = false;
    return waiting;
}
