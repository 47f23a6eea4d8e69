/*
 * Carries the network status from the pushing thread to main-thread listeners through a single
 * shared handler. Instance binds the handler to a Java source, seeds the status with a direct
 * query and only then publishes it. Later pushes go through SetNetworkStatus, which schedules an
 * event when the value differs.
 */
#include "framework/reachability/ReachabilityHandler.h"

#include <mutex>

#include "framework/reachability/ReachabilityAndroid.h"
#include "framework/scheduler/Scheduler.h"

namespace Modules::General {
namespace {

struct HandlerInstance {
    std::mutex mutex;
    std::shared_ptr<ReachabilityHandler> instance;
};

HandlerInstance& TheInstance() {
    static HandlerInstance state;
    return state;
}

}  // namespace

std::shared_ptr<ReachabilityHandler> ReachabilityHandler::Instance() {
    HandlerInstance& state = TheInstance();
    std::lock_guard lock(state.mutex);
    if (state.instance != nullptr) {
        return state.instance;
    }
    const std::shared_ptr<ReachabilityHandler> handler(new ReachabilityHandler());
    // Held weakly: a handler that failed to be made, or was forgotten, takes no more pushes.
    ReachabilityAndroid reachability(
        Engine::Action<General::NetworkStatus>::BindWeak(handler, &ReachabilityHandler::SetNetworkStatus));
    // Written directly rather than through SetNetworkStatus, so the first reading raises no event.
    handler->networkStatus.store(reachability.GetNetworkStatus());
    state.instance = handler;
    return handler;
}

void ReachabilityHandler::ResetInstance() {
    // Declared before the lock and so destroyed after it: if this is the last reference, the
    // handler goes with the mutex already free.
    std::shared_ptr<ReachabilityHandler> dropped;
    HandlerInstance& state = TheInstance();
    std::lock_guard lock(state.mutex);
    dropped.swap(state.instance);
}

General::NetworkStatus ReachabilityHandler::NetworkStatus() const {
    return networkStatus.load();
}

void ReachabilityHandler::SetNetworkStatus(General::NetworkStatus status) {
    // Swap and comparison are one atomic step, so if two threads push the same new status, only
    // one schedules the event.
    if (networkStatus.exchange(status) == status) {
        return;
    }
    const std::shared_ptr<IScheduler> scheduler = Scheduler::Instance();
    // The status is captured by value, so each event carries its own change even when a later one
    // is already stored.
    scheduler->CallMethodWithDelay(scheduler, Engine::Action<>([handler = weak_from_this(), status] {
                                       if (auto alive = handler.lock()) {
                                           alive->NetworkReachabilityStatusChanged.Invoke(status);
                                       }
                                   }),
                                   0.0f, false);
}

}  // namespace Modules::General
