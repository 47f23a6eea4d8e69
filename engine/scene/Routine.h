#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class Behaviour;
class SceneRuntime;

namespace Detail {
class RoutineRunner;
class NestedRoutineAwaiter;
}  // namespace Detail

// A routine: a C++20 coroutine that a behaviour runs across frames (Behaviour::StartCoroutine).
//
//   Routine Fade() {
//       co_await WaitForSeconds(0.5f);
//       while (alpha > 0) { alpha -= Time::deltaTime(); co_await NextFrame{}; }
//   }
//
// A routine does nothing until it is started; it then runs synchronously up to its first suspension.
// Inside one, `co_await` takes the waits below, another Routine (run nested, to its end), a Coroutine
// handle (waits until that routine ends) or a std::shared_ptr<AsyncOperation>. An exception that leaves a
// nested routine reaches the routine awaiting it; one that leaves the outermost routine is logged and ends
// it. A lambda routine takes what it needs as parameters, never as captures: the captures live in the
// lambda object, which is gone by the time the routine resumes.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Hands control to the awaiting routine when a nested one ends.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Detail::RoutineRunner* runner = nullptr;
        // The routine frame awaiting this one when it runs nested, else none.
        std::coroutine_handle<> parent;
        std::exception_ptr error;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // False for an empty routine (default-made, or moved into StartCoroutine or a co_await).
    explicit operator bool() const noexcept { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it nested; awaiting a named routine consumes it.
    Detail::NestedRoutineAwaiter operator co_await() && noexcept;
    Detail::NestedRoutineAwaiter operator co_await() & noexcept;

private:
    friend class Detail::RoutineRunner;
    friend class Detail::NestedRoutineAwaiter;

    explicit Routine(Handle handle) noexcept : handle_(handle) {}

    Handle handle_;
};

namespace Detail {

// Runs a routine nested inside the awaiting one; the awaiting routine goes on when it ends.
class NestedRoutineAwaiter {
public:
    explicit NestedRoutineAwaiter(Routine&& child) noexcept : child_(std::move(child)) {}
    bool await_ready() const noexcept { return !child_.handle_ || child_.handle_.done(); }
    std::coroutine_handle<> await_suspend(Routine::Handle awaiting) noexcept;
    void await_resume() const;

private:
    Routine child_;
};

}  // namespace Detail

inline Detail::NestedRoutineAwaiter Routine::operator co_await() && noexcept {
    return Detail::NestedRoutineAwaiter(std::move(*this));
}

inline Detail::NestedRoutineAwaiter Routine::operator co_await() & noexcept {
    return Detail::NestedRoutineAwaiter(std::move(*this));
}

// The handle of a started routine. Awaiting it waits until that routine ends: at once when it runs to
// its end, in the next routine step when it is stopped. An empty handle names no routine.
class Coroutine {
public:
    Coroutine() = default;

    // True while the routine has neither ended nor been stopped.
    bool IsRunning() const;
    // True when the handle came from a started routine (whether or not it still runs).
    explicit operator bool() const { return started_; }

    bool await_ready() const;
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}

private:
    friend class Behaviour;
    friend class SceneRuntime;
    friend class Detail::RoutineRunner;

    explicit Coroutine(std::weak_ptr<Detail::RoutineRunner> runner)
        : runner_(std::move(runner)), started_(true) {}

    std::weak_ptr<Detail::RoutineRunner> runner_;
    bool started_ = false;
};

// Resumes in the next frame's routine step (after Update), like yielding nothing for one frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};

// Resumes in the end-of-frame step: of the current frame when awaited before that step, else of the next.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};

// Resumes in the first routine step, from the next frame on, in which the scaled game time has advanced
// by at least `seconds` since the wait began (Time::time). With a time scale of 0 it never elapses. With
// 0.5 s frames, a 1 s wait begun in frame N resumes in the routine step of frame N + 2.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}

private:
    float seconds_;
};

// As WaitForSeconds, on the unscaled clock (Time::unscaledTime), so the time scale does not matter.
class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}

private:
    float seconds_;
};

// Goes on at once when the condition already holds; otherwise tests it in every routine step from the
// next frame on and resumes in the first one where it holds.
//
// GCC 12 destroys a lambda temporary written inside a co_await operand twice. That is harmless for a
// lambda whose captures need no destructor (this, raw pointers, numbers); a condition that owns what it
// captures (a shared_ptr, a string) is named first: `WaitUntil loaded([op] { ... }); co_await loaded;`.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() const { return predicate_(); }
    void await_suspend(Routine::Handle awaiting);
    void await_resume() const noexcept {}

private:
    std::function<bool()> predicate_;
};

// WaitUntil with the condition negated: waits while it holds. The same rule for its lambda applies.
class WaitWhile {
public:
    explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() const { return !predicate_(); }
    void await_suspend(Routine::Handle awaiting);
    void await_resume() const noexcept {}

private:
    std::function<bool()> predicate_;
};

}  // namespace Engine
