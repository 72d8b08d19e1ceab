// Running the event loop from a test: timers, process ends, pending and idle events.
#pragma once

#include <functional>

// Dispatches events for about ms milliseconds.
void PumpEvents(int ms);
// Dispatches events until done() holds or timeoutMs passed; returns done().
bool PumpUntil(const std::function<bool()>& done, int timeoutMs);
