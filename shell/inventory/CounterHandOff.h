#pragma once

#include <functional>

#include "engine/core/Action.h"

// Hands a flow's continuation, as the callback of an inventory change, to the counters that show the
// change on screen. The inventory never calls that callback; each counter that listens does, once it has
// shown the change. A flow that waits for it would stall for good with no counter on screen and run twice
// with two, so the continuation runs exactly once: when the first counter that took the callback calls it,
// or right after the change when no counter took it. Main thread only.
class CounterHandOff {
public:
    // Runs `change` with the callback to pass to the inventory operation.
    static void Run(const std::function<void(Engine::Action<>)>& change, Engine::Action<> continuation);

    // Called by a counter's handler with the event's callback when the counter will call it later (after
    // its animation). A callback that no Run hands out is ignored.
    static void Take(const Engine::Action<>& callback);
};
