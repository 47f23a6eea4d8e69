#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/MainThread.h"

namespace Engine {

template <class T>
class Task;
template <class T>
class TaskCompletionSource;

namespace detail {

template <class T>
concept NotVoid = !std::is_void_v<T>;

// What a task and its completion source share. It completes once, with a value or an error; the callbacks
// registered before that run on the completing thread, those registered after run at once.
template <class T>
class TaskState : public std::enable_shared_from_this<TaskState<T>> {
public:
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    using Callback = std::function<void(const std::shared_ptr<TaskState>&)>;

    bool TrySetResult(Value value) {
        return Finish([&] { value_.emplace(std::move(value)); });
    }

    bool TrySetException(std::exception_ptr error) {
        return Finish([&] { error_ = std::move(error); });
    }

    void OnCompleted(Callback callback) {
        {
            std::lock_guard lock(mutex_);
            if (!completed_) {
                callbacks_.push_back(std::move(callback));
                return;
            }
        }
        callback(this->shared_from_this());
    }

    bool IsCompleted() const {
        std::lock_guard lock(mutex_);
        return completed_;
    }

    std::exception_ptr Error() const {
        std::lock_guard lock(mutex_);
        return error_;
    }

    // The value once completed: it never changes afterwards, so the reference outlives the lock.
    const Value& Get() const {
        std::lock_guard lock(mutex_);
        if (!completed_) {
            throw InvalidOperationException("The task has not completed yet.");
        }
        if (error_) {
            std::rethrow_exception(error_);
        }
        return *value_;
    }

    void Wait() const {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return completed_; });
    }

    bool Wait(std::chrono::milliseconds timeout) const {
        std::unique_lock lock(mutex_);
        return done_.wait_for(lock, timeout, [this] { return completed_; });
    }

private:
    template <class Store>
    bool Finish(Store store) {
        std::vector<Callback> callbacks;
        {
            std::lock_guard lock(mutex_);
            if (completed_) {
                return false;
            }
            store();
            completed_ = true;
            callbacks.swap(callbacks_);
        }
        done_.notify_all();
        const auto self = this->shared_from_this();
        for (auto& callback : callbacks) {
            callback(self);
        }
        return true;
    }

    mutable std::mutex mutex_;
    mutable std::condition_variable done_;
    bool completed_ = false;
    std::optional<Value> value_;
    std::exception_ptr error_;
    std::vector<Callback> callbacks_;
};

// Lets the completion source and WhenAll reach the shared state behind a task.
template <class T>
struct TaskAccess {
    static Task<T> Make(std::shared_ptr<TaskState<T>> state) { return Task<T>(std::move(state)); }
    static TaskState<T>& State(const Task<T>& task) { return task.Checked(); }
};

}  // namespace detail

// The eventual result of work on a worker thread (or of anything answered later). A default Task is none.
// Nothing here blocks on the main thread: ask IsCompleted, or continue on the main thread with
// ContinueOnMainThread; Wait is for worker code and tests.
template <class T>
class Task {
public:
    Task() = default;

    explicit operator bool() const { return state_ != nullptr; }

    // True once completed, whether with a result or with an error.
    bool IsCompleted() const { return Checked().IsCompleted(); }
    bool IsFaulted() const { return Checked().Error() != nullptr; }

    // The error of a faulted task, else null.
    std::exception_ptr Exception() const { return Checked().Error(); }

    // The result; rethrows the error of a faulted task and throws InvalidOperationException while the task
    // is still running. The reference lives as long as any handle to this task.
    std::conditional_t<std::is_void_v<T>, void, std::add_lvalue_reference_t<const T>> Result() const {
        if constexpr (std::is_void_v<T>) {
            Checked().Get();
        } else {
            return Checked().Get();
        }
    }

    void Wait() const { Checked().Wait(); }
    // False when the task did not complete within `timeout`.
    [[nodiscard]] bool Wait(std::chrono::milliseconds timeout) const { return Checked().Wait(timeout); }

    // Posts `continuation` to the main-thread queue when the task completes (at once if it already has).
    void ContinueOnMainThread(std::function<void(Task)> continuation) const {
        if (!continuation) {
            return;
        }
        Checked().OnCompleted([continuation = std::move(continuation)](const auto& state) mutable {
            MainThreadQueue::Post(
                [continuation = std::move(continuation), task = Task(state)] { continuation(task); });
        });
    }

    // Runs `callback` on the thread that completes the task, or at once when it has completed.
    void OnCompleted(std::function<void()> callback) const {
        if (!callback) {
            return;
        }
        Checked().OnCompleted([callback = std::move(callback)](const auto&) { callback(); });
    }

    template <class U = T>
    requires detail::NotVoid<U>
    static Task FromResult(std::type_identity_t<U> value) {
        TaskCompletionSource<T> source;
        source.SetResult(std::move(value));
        return source.Task();
    }

    template <class U = T>
    requires std::is_void_v<U>
    static Task FromResult() {
        TaskCompletionSource<T> source;
        source.SetResult();
        return source.Task();
    }

    static Task FromException(std::exception_ptr error) {
        TaskCompletionSource<T> source;
        source.SetException(std::move(error));
        return source.Task();
    }

private:
    friend struct detail::TaskAccess<T>;

    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    detail::TaskState<T>& Checked() const {
        if (!state_) {
            throw InvalidOperationException("The task is none.");
        }
        return *state_;
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

// The producing side of a Task: it answers once, and later answers are refused. Copies share the task.
template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

    Engine::Task<T> Task() const { return detail::TaskAccess<T>::Make(state_); }

    template <class U = T>
    requires detail::NotVoid<U>
    void SetResult(std::type_identity_t<U> value) { Answered(TrySetResult(std::move(value))); }

    template <class U = T>
    requires detail::NotVoid<U>
    bool TrySetResult(std::type_identity_t<U> value) { return state_->TrySetResult(std::move(value)); }

    template <class U = T>
    requires std::is_void_v<U>
    void SetResult() { Answered(TrySetResult()); }

    template <class U = T>
    requires std::is_void_v<U>
    bool TrySetResult() { return state_->TrySetResult({}); }

    void SetException(std::exception_ptr error) { Answered(TrySetException(std::move(error))); }

    bool TrySetException(std::exception_ptr error) {
        if (!error) {
            throw ArgumentNullException("exception");
        }
        return state_->TrySetException(std::move(error));
    }

private:
    static void Answered(bool first) {
        if (!first) {
            throw InvalidOperationException(
                "An attempt was made to transition a task to a final state when it had already completed.");
        }
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

// A task that completes when every one of `tasks` has: with their results in the order given, or, when any
// faulted, with the error of the first faulted task in that order. Completes on the thread that completes
// the last input.
template <class T>
auto WhenAll(std::vector<Task<T>> tasks) {
    using Out = std::conditional_t<std::is_void_v<T>, void, std::vector<T>>;
    for (const Task<T>& task : tasks) {
        if (!task) {
            throw ArgumentException("The tasks argument included a null value.", "tasks");
        }
    }

    struct Join {
        std::mutex mutex;
        std::vector<Task<T>> tasks;
        size_t remaining;
        TaskCompletionSource<Out> source;
    };
    auto join = std::make_shared<Join>();
    join->remaining = tasks.size();
    join->tasks = std::move(tasks);
    Task<Out> all = join->source.Task();

    const auto finish = [](Join& join) {
        for (const Task<T>& task : join.tasks) {
            if (auto error = task.Exception()) {
                join.source.SetException(error);
                return;
            }
        }
        if constexpr (std::is_void_v<T>) {
            join.source.SetResult();
        } else {
            std::vector<T> results;
            results.reserve(join.tasks.size());
            for (const Task<T>& task : join.tasks) {
                results.push_back(task.Result());
            }
            join.source.SetResult(std::move(results));
        }
    };

    if (join->tasks.empty()) {
        finish(*join);
        return all;
    }
    for (const Task<T>& task : join->tasks) {
        detail::TaskAccess<T>::State(task).OnCompleted([join, finish](const auto&) {
            {
                std::lock_guard lock(join->mutex);
                if (--join->remaining > 0) {
                    return;
                }
            }
            finish(*join);
        });
    }
    return all;
}

}  // namespace Engine
