/*
 * Carries a coroutine from its start through its waits to its end. An awaiter for a frame, a time,
 * a condition, an operation or another routine stores a Wait on the RoutineRunner; the frame pass
 * asks the runner whether that wait is over and calls Resume, which continues the innermost frame
 * until it suspends again or the root is done. Nested routines share the outermost one's runner
 * and hand control to each other directly. Finish is the common end for routines that return,
 * throw or are stopped: it destroys the frames, then wakes the waiters.
 */
#include "engine/scene/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RoutineRunner.h"
#include "engine/scene/SceneInternals.h"

namespace Engine {

namespace {

int64_t CurrentFrame() {
    return Detail::State().frame;
}

// A wait for the end of the frame: this frame's while it is still ahead, else the next one's.
int64_t EndOfFrameTarget() {
    // Called in Update of frame 7 this gives 7; called in that frame's end-of-frame step or after
    // the frame it gives 8. The comparison needs FramePhase to list its values in the order the
    // frame runs them.
    const Detail::SceneState& state = Detail::State();
    const bool ahead = state.inFrame && state.phase < Detail::FramePhase::EndOfFrame;
    return ahead ? state.frame : state.frame + 1;
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) const noexcept {
    // The finished frame stays suspended here, not destroyed, so that done() holds and the
    // promise's error can still be read. The outermost routine has no parent; the no-op coroutine
    // then returns control to RoutineRunner::Resume.
    promise_type& promise = finished.promise();
    if (promise.parent) {
        promise.runner->SetCurrent(promise.parent);
        return promise.parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Detail::NestedRoutineAwaiter::await_suspend(Routine::Handle awaiting) noexcept {
    Routine::promise_type& promise = child_.handle_.promise();
    // The runner is set before the child first runs, because the child's own awaits find it
    // through RoutineRunner::Of. Returning the child's handle starts it at once, within the same
    // Resume.
    promise.runner = awaiting.promise().runner;
    promise.parent = awaiting;
    promise.runner->SetCurrent(child_.handle_);
    return child_.handle_;
}

void Detail::NestedRoutineAwaiter::await_resume() const {
    // Runs inside the awaiting frame, so the rethrown exception can be caught around its co_await.
    // The handle is empty when an empty routine was awaited, which counts as ended.
    if (child_.handle_ && child_.handle_.promise().error) {
        std::rethrow_exception(child_.handle_.promise().error);
    }
}

bool Coroutine::IsRunning() const {
    const auto runner = runner_.lock();
    return runner && !runner->finished();
}

bool Coroutine::await_ready() const {
    const auto runner = runner_.lock();
    return !runner || runner->finished();
}

void Coroutine::await_suspend(Routine::Handle awaiting) const {
    Detail::RoutineRunner& self = Detail::RoutineRunner::Of(awaiting);
    // The lock succeeds here: await_ready has just found the runner alive and unfinished.
    const auto other = runner_.lock();
    if (other.get() == &self) {
        Log::Error("A routine cannot wait for itself to end; it goes on in the next frame.");
        self.Suspend(awaiting, {Detail::WaitKind::NextFrame, CurrentFrame()});
        return;
    }
    Detail::Wait wait{Detail::WaitKind::Routine, CurrentFrame()};
    // Kept as a bare pointer because Finish only compares it, to see that the waiter still waits
    // for that routine.
    wait.other = other.get();
    self.Suspend(awaiting, std::move(wait));
    other->AddWaiter(self);
}

void NextFrame::await_suspend(Routine::Handle awaiting) const {
    Detail::RoutineRunner::Of(awaiting).Suspend(awaiting, {Detail::WaitKind::NextFrame, CurrentFrame()});
}

void WaitForEndOfFrame::await_suspend(Routine::Handle awaiting) const {
    Detail::RoutineRunner::Of(awaiting).Suspend(awaiting, {Detail::WaitKind::EndOfFrame, EndOfFrameTarget()});
}

void WaitForSeconds::await_suspend(Routine::Handle awaiting) const {
    Detail::RoutineRunner::Of(awaiting).Suspend(
        awaiting, {Detail::WaitKind::ScaledTime, CurrentFrame(), Time::timeAsDouble(), seconds_});
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle awaiting) const {
    Detail::RoutineRunner::Of(awaiting).Suspend(
        awaiting, {Detail::WaitKind::RealTime, CurrentFrame(), Time::unscaledTimeAsDouble(), seconds_});
}

void WaitUntil::await_suspend(Routine::Handle awaiting) {
    Detail::Wait wait{Detail::WaitKind::Until, CurrentFrame()};
    // The predicate moves into the wait, so a named WaitUntil that has suspended a routine is not
    // to be awaited again.
    wait.predicate = std::move(predicate_);
    Detail::RoutineRunner::Of(awaiting).Suspend(awaiting, std::move(wait));
}

void WaitWhile::await_suspend(Routine::Handle awaiting) {
    Detail::Wait wait{Detail::WaitKind::While, CurrentFrame()};
    wait.predicate = std::move(predicate_);
    Detail::RoutineRunner::Of(awaiting).Suspend(awaiting, std::move(wait));
}

void Detail::AsyncOperationAwaiter::await_suspend(Routine::Handle awaiting) {
    Wait wait{WaitKind::Operation, CurrentFrame()};
    wait.operation = std::move(operation_);
    RoutineRunner::Of(awaiting).Suspend(awaiting, std::move(wait));
}

namespace Detail {

RoutineRunner::RoutineRunner(Behaviour* owner, Routine routine) : owner_(owner), root_(std::move(routine)) {}

Coroutine RoutineRunner::Start(Behaviour* owner, Routine routine) {
    const std::shared_ptr<RoutineRunner> runner(new RoutineRunner(owner, std::move(routine)));
    // The promise needs its runner, and the owner its raised count, before Resume: the routine may
    // await, or run to its end and release the owner, within that call. One that ends there stays
    // listed until CompactRoutines.
    runner->root_.handle_.promise().runner = runner.get();
    runner->current_ = runner->root_.handle_;
    if (owner != nullptr) {
        ++owner->routineCount_;
    }
    State().routines.push_back(runner);
    runner->Resume();
    return Coroutine(runner);
}

void RoutineRunner::Suspend(std::coroutine_handle<> frame, Wait wait) {
    current_ = frame;
    wait_ = std::move(wait);
}

void RoutineRunner::AddWaiter(RoutineRunner& waiter) {
    // A weak reference, so that waiting for a routine does not keep the waiter alive.
    waiters_.push_back(waiter.weak_from_this());
}

bool RoutineRunner::ReadyInRoutineStep() {
    // A wait lasts at least until the next frame, even for zero seconds. A 1 s wait begun in frame
    // 10 at time 5.0, with frames of 0.4 s, sees 5.4, 5.8 and 6.2 and is over in frame 13.
    const bool later = State().frame > wait_.frame;
    switch (wait_.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::NextFrame:
            return later;
        case WaitKind::ScaledTime:
            return later && Time::timeAsDouble() - wait_.start >= wait_.seconds;
        case WaitKind::RealTime:
            return later && Time::unscaledTimeAsDouble() - wait_.start >= wait_.seconds;
        case WaitKind::Until:
            return later && wait_.predicate();
        case WaitKind::While:
            return later && !wait_.predicate();
        case WaitKind::Operation:
            return later && wait_.operation->isDone();
        case WaitKind::EndOfFrame:
        // Finish of the awaited routine ends this wait, either by resuming the waiter or by
        // resetting its wait to None, which is ready in the next routine step.
        case WaitKind::Routine:
            return false;
    }
    return false;
}

bool RoutineRunner::ReadyAtEndOfFrame() const {
    return wait_.kind == WaitKind::EndOfFrame && State().frame >= wait_.frame;
}

void RoutineRunner::Resume() {
    DispatchScope scope;
    // Keeps the runner alive to the end of this call, whatever the routine's code releases.
    const auto keep = shared_from_this();
    // Cleared before resuming, since the routine stores its next wait during resume().
    wait_ = {};
    running_ = true;
    current_.resume();
    running_ = false;
    if (root_.handle_.done()) {
        // The error is logged before Finish, which destroys the frame whose promise holds it and
        // lets go of the owner.
        if (const std::exception_ptr error = root_.handle_.promise().error) {
            const std::string text = ExceptionMessage(error);
            if (owner_ != nullptr) {
                SceneInternals::LogHookError(*owner_, "a routine", text);
            } else {
                Log::Error("Exception in an engine routine: " + text);
            }
        }
        Finish();
    } else if (stopRequested_) {
        Finish();
    }
}

void RoutineRunner::Stop() {
    if (finished_) {
        return;
    }
    // The owner's count drops at once, even if the frames must live on until the routine suspends.
    // A frame that is executing cannot be destroyed, so Resume finishes the stop.
    ReleaseOwner();
    if (running_) {
        stopRequested_ = true;
        return;
    }
    Finish();
}

void RoutineRunner::Finish() {
    // Routines waiting on this one go on at once when it ran to its end, and in the next routine step
    // when it was stopped, so that stopping never runs routine code in the middle of the caller.
    const bool ranToEnd = root_.handle_ && root_.handle_.done();
    // Set before the frames go, so that destructors of the routine's locals already see it as
    // ended and a Stop from them does nothing.
    finished_ = true;
    ReleaseOwner();
    wait_ = {};
    { const Routine frames = std::move(root_); }
    // Taken out of the member first, because resumed waiters run arbitrary code while the list is
    // walked. A waiter that was stopped, or waits for something else by now, is passed over.
    auto waiters = std::move(waiters_);
    for (const auto& weak : waiters) {
        const auto waiter = weak.lock();
        if (!waiter || waiter->finished_ || waiter->wait_.kind != WaitKind::Routine ||
            waiter->wait_.other != this) {
            continue;
        }
        if (ranToEnd) {
            waiter->Resume();
        } else {
            waiter->wait_ = {};
        }
    }
}

void RoutineRunner::ReleaseOwner() {
    if (owner_ != nullptr) {
        --owner_->routineCount_;
        // Clearing the pointer makes the count drop once, though both Stop and Finish come through
        // here.
        owner_ = nullptr;
    }
}

}  // namespace Detail

}  // namespace Engine
