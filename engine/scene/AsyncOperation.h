#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Routine.h"

namespace Engine {

// An operation that completes over later frames (an asynchronous scene load, unloading unused assets).
// Whoever runs the operation reports progress and completion; routines await it with
// `co_await operation` on a std::shared_ptr<AsyncOperation> and resume in the first routine step, from
// the next frame on, that finds it done.
class AsyncOperation {
public:
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;
    virtual ~AsyncOperation() = default;

    // 0 to 1; a scene load that waits for activation stays at 0.9 until it is allowed.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

    // Whether a loaded scene may be activated as soon as it is ready (true by default). The loader reads
    // it; the operation only holds it.
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool value) { allowSceneActivation_ = value; }

    // Raised once, when the operation completes. A handler added after that does not run.
    Event<AsyncOperation&> completed;

    // For the code running the operation: progress is kept within 0 to 1 and never set once done.
    void SetProgress(float value);
    // Marks the operation done with progress 1 and raises `completed`; later calls do nothing.
    void Complete();

private:
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowSceneActivation_ = true;
};

namespace Detail {

class AsyncOperationAwaiter {
public:
    explicit AsyncOperationAwaiter(std::shared_ptr<AsyncOperation> operation)
        : operation_(std::move(operation)) {}
    bool await_ready() const noexcept { return !operation_ || operation_->isDone(); }
    void await_suspend(Routine::Handle awaiting);
    void await_resume() const noexcept {}

private:
    std::shared_ptr<AsyncOperation> operation_;
};

}  // namespace Detail

// `co_await operation` inside a Routine; awaiting none goes on at once.
inline Detail::AsyncOperationAwaiter operator co_await(std::shared_ptr<AsyncOperation> operation) {
    return Detail::AsyncOperationAwaiter(std::move(operation));
}

}  // namespace Engine
