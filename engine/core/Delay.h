#pragma once

#include <cstddef>
#include <stop_token>

#include "engine/core/Task.h"
#include "engine/core/TimeSpan.h"

namespace Engine {

// A task that completes after `delay`, or is cancelled (TaskCanceledException) when `cancellation` is
// signalled first; an already signalled token gives a cancelled task at once, and a zero delay a completed
// one. A negative delay is ArgumentOutOfRangeException "delay". The delay completes on the timer thread
// (or, with manual time, inside Timers::Advance); awaiting it from the main thread comes back there.
Task<void> Delay(TimeSpan delay, std::stop_token cancellation = {});

// The clock behind Delay. By default it is the machine's steady clock, served by one timer thread started
// on first use. Tests switch to manual time, where time stands still until Advance moves it, so that no
// test sleeps.
class Timers {
public:
    // Manual time starts at zero; pending delays keep their remaining time. Switching back to real time
    // measures the remaining time from now.
    static void UseManualTime(bool manual);
    static bool IsManualTime();
    // Moves manual time forward and completes, on the calling thread and in order of their due time, the
    // delays that fall due. InvalidOperationException in real time.
    static void Advance(TimeSpan elapsed);
    // The number of delays not yet completed or cancelled.
    static size_t PendingCount();
    // Cancels every pending delay and returns to real time.
    static void Reset();
};

}  // namespace Engine
