/*
 * Keeps one process-wide receiver of status changes behind a mutex. Making a source replaces it, a
 * reset empties it, and a read hands out a copy, so the lock is already released when the caller
 * invokes it.
 */
#include "framework/reachability/Reachability.h"

#include <mutex>
#include <utility>

namespace Modules::General {
namespace {

// Replaced on the main thread, read by the Java thread that pushes changes.
struct SetterState {
    std::mutex mutex;
    Engine::Action<NetworkStatus> setter;
};

// Built on first use, so it doesn't depend on the order of static initialization.
SetterState& TheSetter() {
    static SetterState state;
    return state;
}

}  // namespace

Reachability::Reachability(Engine::Action<NetworkStatus> setter) {
    SetterState& state = TheSetter();
    std::lock_guard lock(state.mutex);
    state.setter = std::move(setter);
}

Engine::Action<NetworkStatus> Reachability::networkStatusSetter() {
    SetterState& state = TheSetter();
    std::lock_guard lock(state.mutex);
    return state.setter;
}

void Reachability::ResetSetter() {
    SetterState& state = TheSetter();
    std::lock_guard lock(state.mutex);
    state.setter = {};
}

}  // namespace Modules::General
