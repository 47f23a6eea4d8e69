#pragma once

// The state of one started routine; internal to engine/scene.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Routine.h"

namespace Engine {
class Behaviour;
}

namespace Engine::Detail {

class RoutineRunner;

enum class WaitKind { None, NextFrame, ScaledTime, RealTime, Until, While, EndOfFrame, Routine, Operation };

struct Wait {
    Wait() = default;
    Wait(WaitKind kind, int64_t frame, double start = 0.0, double seconds = 0.0)
        : kind(kind), frame(frame), start(start), seconds(seconds) {}

    WaitKind kind = WaitKind::None;
    // The frame in which the wait began; for EndOfFrame the frame whose end it waits for.
    int64_t frame = 0;
    double start = 0.0;
    double seconds = 0.0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    const RoutineRunner* other = nullptr;
};

class RoutineRunner : public std::enable_shared_from_this<RoutineRunner> {
public:
    // Starts `routine` for `owner` (none for an engine routine) and runs it to its first suspension.
    static Coroutine Start(Behaviour* owner, Routine routine);
    // The runner of the routine frame being resumed.
    static RoutineRunner& Of(Routine::Handle handle) { return *handle.promise().runner; }

    // Called by the awaiters as the innermost frame suspends.
    void Suspend(std::coroutine_handle<> frame, Wait wait);
    // Called when a nested routine starts or ends: the frame to resume from now on.
    void SetCurrent(std::coroutine_handle<> frame) { current_ = frame; }
    // Registers `waiter` to resume when this routine ends.
    void AddWaiter(RoutineRunner& waiter);

    bool finished() const { return finished_; }
    bool running() const { return running_; }
    const Behaviour* owner() const { return owner_; }

    // Whether the wait is over in the routine step (not the end-of-frame step) of the current frame.
    bool ReadyInRoutineStep();
    bool ReadyAtEndOfFrame() const;
    void Resume();
    // Ends the routine without resuming it. When it is running, its frames are destroyed as soon as it
    // suspends.
    void Stop();

private:
    RoutineRunner(Behaviour* owner, Routine routine);
    void Finish();
    void ReleaseOwner();

    Behaviour* owner_;
    Routine root_;
    std::coroutine_handle<> current_;
    Wait wait_;
    std::vector<std::weak_ptr<RoutineRunner>> waiters_;
    bool finished_ = false;
    bool running_ = false;
    bool stopRequested_ = false;
};

}  // namespace Engine::Detail
