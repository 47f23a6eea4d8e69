/*
 * Supplies waits that a stop token can cut short, and the way for work to get back to the engine's
 * main thread. The two waits treat cancellation differently: one swallows it and completes, the
 * other lets it reach the awaiting caller.
 */
#include "host/web/TaskExtensions.h"

#include "engine/core/Delay.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/TaskAwait.h"
#include "engine/runtime/Application.h"

namespace Http {

SynchronizationContext& SynchronizationContext::MainThread() {
    // The context holds no state of its own, so one shared instance is enough.
    static SynchronizationContext context;
    return context;
}

void SynchronizationContext::Post(std::function<void()> work) const {
    Engine::MainThreadQueue::Post(std::move(work));
}

Engine::Task<void> TaskExtensions::DelayWithoutException(int32_t millisecondsTimeout,
                                                         std::stop_token cancellationToken) {
    if (cancellationToken.stop_requested()) {
        co_return;
    }
    try {
        co_await Engine::Delay(Engine::TimeSpan::FromMilliseconds(static_cast<double>(millisecondsTimeout)),
                               cancellationToken);
    } catch (...) {
        // A cancelled (or refused) wait ends the delay early; this delay never fails.
    }
}

Engine::Task<void> TaskExtensions::WaitForInternetReachableAsync(std::stop_token cancellationToken) {
    // Checked before the first wait, so a device that is online goes on without any delay.
    while (Engine::Application::internetReachability() == Engine::NetworkReachability::NotReachable) {
        co_await Engine::Delay(Engine::TimeSpan::FromMilliseconds(kReachabilityPollMilliseconds), cancellationToken);
    }
}

SynchronizationContext& TaskExtensions::GetSynchronizationContext() {
    // PostToOnEngineThread passes through this check too, unless its action is empty and it
    // returns first.
    if (!Engine::MainThread::IsCurrent()) {
        constexpr const char* message = "Current SynchronizationContext is null.";
        Engine::Log::Error(message);
        throw NullReferenceException(message);
    }
    return SynchronizationContext::MainThread();
}

}  // namespace Http
