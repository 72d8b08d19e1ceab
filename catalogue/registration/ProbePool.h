// The media probes of a registration, run ahead of it on a few threads: the
// registration hands in the files that it will probe, in its own order, and takes each
// result when its turn comes, so that the rows are still stored one by one in order.
#pragma once

#include "MovieRec.h"

#include <wx/string.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class ProbePool {
public:
    // The number of cores (at least 1).
    static unsigned DefaultThreadCount();

    // Probes with the ffmpeg of programFolder on at most threads threads, started as
    // probes come.
    explicit ProbePool(const wxString& programFolder, unsigned threads = DefaultThreadCount());
    // Cancel(): no probe outlives the pool.
    ~ProbePool();
    ProbePool(const ProbePool&) = delete;
    ProbePool& operator=(const ProbePool&) = delete;

    unsigned Threads() const { return m_max_threads; }
    // Queues the probe and fingerprint of path (ProbeMovieFile); returns its number.
    // Probes start in the order they were added.
    size_t Add(const wxString& path);
    // Probes added and not yet taken.
    size_t Waiting() const;

    enum class Outcome {
        Probed, // rec holds the probe's columns, the fingerprint and the path
        Rejected, // the probe or the fingerprint failed: the file gets no row
        Cancelled // the wait was given up, or the pool was cancelled
    };
    // Waits for probe number ticket and moves its record into rec; each probe is taken
    // once. While it waits, idle runs every few milliseconds (the caller lets the
    // windows work there); when idle returns false, the wait ends with Cancelled.
    Outcome Take(size_t ticket, MovieRec& rec, const std::function<bool()>& idle);
    // Kills the probes in flight (their ffmpeg is gone when this returns), drops the
    // queued ones and ends the threads. Later probes come out Cancelled.
    void Cancel();

private:
    struct Probe {
        wxString path;
        enum class State { Queued, Running, Done, Taken } state = State::Queued;
        bool probed = false;
        MovieRec rec;
    };
    void Work();

    const wxString m_program_folder;
    const unsigned m_max_threads;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<Probe>> m_probes; // by number
    size_t m_next = 0; // the first probe not yet started
    size_t m_waiting = 0; // added and not taken
    unsigned m_idle_threads = 0;
    bool m_closing = false;
    std::atomic<bool> m_cancel{false};
    std::vector<std::thread> m_threads;
};
