#pragma once

#include "engine/core/Action.h"
#include "engine/core/Event.h"

namespace Modules::General {

// The process-wide event of the app entering the background or coming back, made from the activity's
// visibility event. Handlers run on the main thread, in the order the changes were reported.
class ZqApplicationStateRegister {
public:
    ZqApplicationStateRegister() = delete;

    // The event OnApplicationEnteredBackground: handlers take true when the app went to the background and
    // false when it came back. The first subscription hooks the activity's visibility event, once for the
    // process, even when the first two subscriptions race.
    static Engine::EventToken AddOnApplicationEnteredBackground(Engine::Action<bool> handler);
    static bool RemoveOnApplicationEnteredBackground(Engine::EventToken token);
    static bool RemoveOnApplicationEnteredBackground(const Engine::Action<bool>& handler);

    // The handler put on the activity's visibility event: not visible means entered the background.
    static void ApplicationChangedState(bool result);

    // Drops every handler and unhooks the activity's event, so that the next subscription starts afresh
    // (test fixtures and a host's shutdown).
    static void Reset();
};

}  // namespace Modules::General
