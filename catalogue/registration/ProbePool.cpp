// A bounded pool of media-probe threads whose results are taken in the caller's order.
#include "ProbePool.h"

#include "FileRegistration.h"

#include <chrono>

unsigned ProbePool::DefaultThreadCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency returns 0 when the core count is unknown, and the pool then uses one
    // thread.
    return cores > 0 ? cores : 1;
}

ProbePool::ProbePool(const wxString& programFolder, unsigned threads)
    : m_program_folder(programFolder), m_max_threads(threads > 0 ? threads : 1)
{
}

ProbePool::~ProbePool() { Cancel(); }

size_t ProbePool::Add(const wxString& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto probe = std::make_unique<Probe>();
    probe->path = wxString(path.wc_str()); // the threads get a text of their own
    if (m_closing)
        probe->state = Probe::State::Done; // taken as Cancelled
    m_probes.push_back(std::move(probe));
    ++m_waiting;
    if (!m_closing) {
        // A thread is started only when none is idle and the cap is not reached. With a cap of 4
        // and 4 busy threads, the new probe waits for the next thread that finishes.
        if (m_idle_threads == 0 && m_threads.size() < m_max_threads)
            m_threads.emplace_back([this] { Work(); });
        m_changed.notify_all();
    }
    // The ticket is the probe's index, and m_probes only grows, so a ticket stays valid until it
    // is taken.
    return m_probes.size() - 1;
}

size_t ProbePool::Waiting() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waiting;
}

void ProbePool::Work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // The idle count brackets the wait, so Add can tell whether a waiting thread will pick up
        // a new probe.
        ++m_idle_threads;
        m_changed.wait(lock, [this] { return m_closing || m_next < m_probes.size(); });
        --m_idle_threads;
        if (m_closing)
            return;
        Probe& probe = *m_probes[m_next++];
        probe.state = Probe::State::Running;
        const wxString path = probe.path;
        // The lock is dropped for the long ffmpeg run. probe stays valid because each Probe lives
        // behind its own unique_ptr, even if Add grows the vector meanwhile.
        lock.unlock();
        MovieRec rec;
        const bool probed = ProbeMovieFile(path, m_program_folder, rec, m_cancel);
        lock.lock();
        // A probe that finished after cancellation counts as not probed.
        probe.probed = probed && !m_cancel.load();
        probe.rec = std::move(rec);
        probe.state = Probe::State::Done;
        m_changed.notify_all();
    }
}

ProbePool::Outcome ProbePool::Take(size_t ticket, MovieRec& rec, const std::function<bool()>& idle)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // An unknown ticket, or one already taken, returns Cancelled at once.
    if (ticket >= m_probes.size() || m_probes[ticket]->state == Probe::State::Taken)
        return Outcome::Cancelled;
    Probe& probe = *m_probes[ticket];
    while (probe.state != Probe::State::Done && !m_closing) {
        // The 10 ms slice lets idle run regularly even when no worker signals.
        m_changed.wait_for(lock, std::chrono::milliseconds(10));
        if (probe.state == Probe::State::Done || m_closing)
            break;
        lock.unlock();
        const bool goOn = idle();
        lock.lock();
        if (!goOn)
            return Outcome::Cancelled;
    }
    if (probe.state != Probe::State::Done)
        return Outcome::Cancelled;
    probe.state = Probe::State::Taken;
    // The count drops even when Cancelled is returned below, so Waiting still reaches zero.
    --m_waiting;
    if (m_closing || m_cancel.load())
        return Outcome::Cancelled;
    rec = std::move(probe.rec);
    probe.rec = MovieRec();
    return probe.probed ? Outcome::Probed : Outcome::Rejected;
}

void ProbePool::Cancel()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cancel = true;
        m_closing = true;
        // The threads are joined outside the lock, because each worker needs the mutex to see
        // m_closing and return.
        threads.swap(m_threads);
        m_changed.notify_all();
    }
    // Each probe in flight sees the flag within its wait slice and kills its ffmpeg,
    // which the child-process layer then collects before the probe returns.
    for (std::thread& thread : threads)
        thread.join();
}
