#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Task.h"

namespace Engine {

// A small fixed pool of worker threads (as many as the hardware runs at once, at least 2 and at most 8),
// started on first use. Work on a worker must not touch game objects: it hands its result back through
// the task, and Task::ContinueOnMainThread brings it to the main thread.
class Workers {
public:
    // Runs `work` on a worker; the task holds its result, or the exception it threw.
    template <class F>
    requires std::is_invocable_v<F&>
    static Task<std::remove_cvref_t<std::invoke_result_t<F&>>> Run(F work) {
        using T = std::remove_cvref_t<std::invoke_result_t<F&>>;
        TaskCompletionSource<T> source;
        Post([source, work = std::move(work)]() mutable {
            std::exception_ptr error;
            if constexpr (std::is_void_v<T>) {
                try {
                    work();
                } catch (...) {
                    error = std::current_exception();
                }
                if (error) {
                    source.SetException(error);
                } else {
                    source.SetResult();
                }
            } else {
                std::optional<T> result;
                try {
                    result.emplace(work());
                } catch (...) {
                    error = std::current_exception();
                }
                if (error) {
                    source.SetException(error);
                } else {
                    source.SetResult(std::move(*result));
                }
            }
        });
        return source.Task();
    }

    // Finishes the work already queued, then stops and joins the threads. Safe to call twice; a later Run
    // starts a new pool. Throws InvalidOperationException on a worker thread, which cannot join itself.
    static void Shutdown();

    // Blocks until every job queued so far, and those they queued, has run; true when there was any.
    // Throws InvalidOperationException on a worker thread, which would wait for itself. A host that wants
    // the work of other threads to land at a fixed point of its frame waits here.
    static bool WaitUntilIdle();
    // The number of threads of pools started from now on; 0 restores the default (as many as the
    // hardware runs at once, at least 2 and at most 8). With one thread the jobs run in the order queued.
    static void SetThreadCount(unsigned count);

private:
    static void Post(std::function<void()> job);
};

}  // namespace Engine
