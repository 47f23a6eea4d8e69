#pragma once

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/core/MainThread.h"
#include "engine/core/Task.h"

// Coroutines over Engine::Task: a function returning Task<T> may co_await other tasks and co_return its
// result. Its body runs at once up to the first await of an unfinished task; an exception escaping the
// body, also one thrown before the first await, faults the returned task instead of reaching the caller.
//
// An await started on the main thread comes back on the main thread: when the awaited task completes on
// another thread, the rest of the body is posted to the main-thread queue, which the frame loop drains;
// when it completes on the main thread, the body goes on at once. An await started on any other thread
// goes on on the thread that completes the task.

namespace Engine::detail {

template <class T>
struct TaskPromiseBase {
    TaskCompletionSource<T> source;

    Task<T> get_return_object() { return source.Task(); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { source.TrySetException(std::current_exception()); }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    template <class U>
    void return_value(U&& value) {
        this->source.TrySetResult(T(std::forward<U>(value)));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    void return_void() { this->source.TrySetResult(); }
};

template <class T>
struct TaskAwaiter {
    Task<T> task;

    bool await_ready() const { return task.IsCompleted(); }

    void await_suspend(std::coroutine_handle<> handle) const {
        const bool onMainThread = MainThread::IsCurrent();
        task.OnCompleted([handle, onMainThread] {
            if (onMainThread && !MainThread::IsCurrent()) {
                MainThreadQueue::Post([handle] { handle.resume(); });
            } else {
                handle.resume();
            }
        });
    }

    std::conditional_t<std::is_void_v<T>, void, std::remove_cvref_t<T>> await_resume() const {
        if constexpr (std::is_void_v<T>) {
            task.Result();
        } else {
            return task.Result();
        }
    }
};

}  // namespace Engine::detail

namespace Engine {

// Awaiting a none task fails like any other use of it (InvalidOperationException "The task is none.").
template <class T>
detail::TaskAwaiter<T> operator co_await(Task<T> task) {
    if (!task) {
        throw InvalidOperationException("The task is none.");
    }
    return detail::TaskAwaiter<T>{std::move(task)};
}

}  // namespace Engine

template <class T, class... Args>
struct std::coroutine_traits<Engine::Task<T>, Args...> {
    using promise_type = Engine::detail::TaskPromise<T>;
};
