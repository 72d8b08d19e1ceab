// Which thumbnail run a snapshot process or a posted job start belongs to, and when the
// next process may start. A new run may be asked for while a process of an earlier run
// is still alive (a registration during a run); then the new run waits for that end,
// and neither the end nor a job start posted by the earlier run moves the new queue.
#pragma once

class ThumbRunGate {
public:
    // A new queue has been built: returns the id of its run (never 0).
    unsigned BeginRun();
    unsigned CurrentRun() const { return m_run; }
    bool IsCurrent(unsigned run) const { return run != 0 && run == m_run; }

    // A job start of the current run asks whether it may start a process. False while a
    // process is still alive: the start then waits, and the end of that process says so.
    bool MayStartJob();
    // A process was started for a job of the current run.
    void ProcessStarted() { ++m_alive; }
    bool ProcessAlive() const { return m_alive > 0; }

    // What the end of a process of run `run` means for the queue.
    enum class End {
        CurrentJob, // the job of the current run: judge it and move the queue on
        EarlierRun, // a job of an earlier run: judge only that job
    };
    End ProcessEnded(unsigned run);
    // Whether a job start waited for the process that has just ended; asking clears it.
    // The waiting start belongs to the current run.
    bool TakeWaitingStart();

private:
    unsigned m_run = 0;
    int m_alive = 0;
    bool m_waiting = false;
};
