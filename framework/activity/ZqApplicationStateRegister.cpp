/*
 * Turns the activity's visibility reports into background events by inverting the flag. The first
 * subscription puts one shared handler, ApplicationChangedState, on ZqActivity's event, and
 * reports then reach the subscribers through it. Subscribing, unsubscribing and Reset take the
 * same lock, which keeps the hook flag and the handler list in step.
 */
#include "framework/activity/ZqApplicationStateRegister.h"

#include <mutex>
#include <utility>

#include "framework/activity/ZqActivity.h"

namespace Modules::General {
namespace {

struct RegisterState {
    Engine::Event<bool> onApplicationEnteredBackground;
    bool isInitialized = false;  // guarded by eventSubscriberLock
    std::mutex eventSubscriberLock;
};

RegisterState& TheState() {
    static RegisterState state;
    return state;
}

// One stored Action serves both the hook and Reset, so that removal by handler looks for the same
// value that was added.
const Engine::Action<bool>& ActivityHandler() {
    static const Engine::Action<bool> handler(&ZqApplicationStateRegister::ApplicationChangedState);
    return handler;
}

}  // namespace

Engine::EventToken ZqApplicationStateRegister::AddOnApplicationEnteredBackground(
    Engine::Action<bool> handler) {
    if (!handler) {
        return {};
    }
    RegisterState& state = TheState();
    std::lock_guard lock(state.eventSubscriberLock);
    if (!state.isInitialized) {
        ZqActivity::AddOnChangeVisibleState(ActivityHandler());
        // Set only after the hook succeeded: when that call throws, the flag stays false and the
        // next subscription tries again.
        state.isInitialized = true;
    }
    return state.onApplicationEnteredBackground.Add(std::move(handler));
}

bool ZqApplicationStateRegister::RemoveOnApplicationEnteredBackground(Engine::EventToken token) {
    RegisterState& state = TheState();
    std::lock_guard lock(state.eventSubscriberLock);
    return state.onApplicationEnteredBackground.Remove(token);
}

bool ZqApplicationStateRegister::RemoveOnApplicationEnteredBackground(const Engine::Action<bool>& handler) {
    RegisterState& state = TheState();
    std::lock_guard lock(state.eventSubscriberLock);
    return state.onApplicationEnteredBackground.Remove(handler);
}

void ZqApplicationStateRegister::ApplicationChangedState(bool result) {
    // Called without the lock: std::mutex is not recursive, so a handler that subscribes from here
    // would block on it.
    TheState().onApplicationEnteredBackground.Invoke(!result);
}

void ZqApplicationStateRegister::Reset() {
    RegisterState& state = TheState();
    std::lock_guard lock(state.eventSubscriberLock);
    state.onApplicationEnteredBackground.Clear();
    if (std::exchange(state.isInitialized, false)) {
        ZqActivity::RemoveOnChangeVisibleState(ActivityHandler());
    }
}

}  // namespace Modules::General
