#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Task.h"

namespace Http {

// Use of a context that is not there.
class NullReferenceException : public Engine::Exception {
public:
    explicit NullReferenceException(const std::string& message) : Engine::Exception(message) {}
};

// Where work posted back to a thread runs: the engine's main thread is the one thread with a context
// (its queue, drained by the frame loop).
class SynchronizationContext {
public:
    static SynchronizationContext& MainThread();
    void Post(std::function<void()> work) const;
};

class TaskExtensions {
public:
    // How often the reachability wait looks again while the device is offline.
    static constexpr int32_t kReachabilityPollMilliseconds = 1000;

    // Completes successfully after the delay, at once when the token is already cancelled, or as soon as it
    // is cancelled during the delay; it never fails.
    static Engine::Task<void> DelayWithoutException(int32_t millisecondsTimeout, std::stop_token cancellationToken);
    // Completes when the device reports network access; cancellation fails it with TaskCanceledException.
    static Engine::Task<void> WaitForInternetReachableAsync(std::stop_token cancellationToken);

    // The calling thread's context; off the main thread the error "Current SynchronizationContext is null."
    // is logged and thrown as NullReferenceException.
    static SynchronizationContext& GetSynchronizationContext();

    // Posts the call of action with the arguments to the calling thread's context; an empty action does
    // nothing. Returns at once.
    template <class A>
    static void PostToOnEngineThread(std::function<void(A)> action, A argument) {
        if (!action) {
            return;
        }
        GetSynchronizationContext().Post(
            [action = std::move(action), argument = std::move(argument)]() mutable { action(std::move(argument)); });
    }
    template <class A, class B>
    static void PostToOnEngineThread(std::function<void(A, B)> action, A first, B second) {
        if (!action) {
            return;
        }
        GetSynchronizationContext().Post(
            [action = std::move(action), first = std::move(first), second = std::move(second)]() mutable {
                action(std::move(first), std::move(second));
            });
    }
};

}  // namespace Http
