// Running the event loop from a test: timers, process ends, pending and idle events.
//
// A test waits for the effect it checks, never for a fixed time: PumpUntil stops as soon
// as the effect is there, and its deadline is long enough for a machine loaded twice
// over. A check that something does not happen waits for the effect that would come
// with it or after it (the tick, the process end, the next step), then looks.
#pragma once

#include <functional>

// How long a test waits for an effect before it fails.
constexpr int kEffectDeadlineMs = 60000;

// Dispatches events until done() holds or timeoutMs passed; returns done().
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kEffectDeadlineMs);
// Dispatches events until none is pending and no idle handler asks for more (what the
// events already queued do has been done), at most timeoutMs; returns whether it came.
bool PumpUntilSettled(int timeoutMs = kEffectDeadlineMs);
