/*
 * Plays a value from a start to an end over time, with delay, loops, easing and callbacks. Advance
 * uses up the delay, starts the tween once and passes the new position to MoveTo, which works
 * through the loops, renders and ends in Finish. Goto, Complete and Restart go through JumpTo
 * instead, which renders one position directly, and a sequence drives its nested tweens through
 * MoveNested. Callbacks may kill, complete or restart the tween they belong to, so active_ and
 * complete_ are read again after they run.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"

namespace Engine {

namespace {

// A tween that no longer exists or was killed counts as over too, so a wait on it ends without
// completion.
bool IsOver(const std::weak_ptr<const Tween>& weak) {
    const auto tween = weak.lock();
    return !tween || !tween->IsActive() || tween->IsComplete();
}

// Tweens a T through a getter and a setter. start_ and end_ mean nothing until Startup has run,
// because the current value is read when the tween starts, not when it is created.
template <class T>
class ValueTweener final : public Tweener {
public:
    // settle, when given, turns the end value into the one to tween to once the start value is known.
    ValueTweener(Func<T> getter, Action<T> setter, T endValue, float duration, std::function<T(T, T)> settle)
        : Tweener(duration),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          endValue_(endValue),
          settle_(std::move(settle)) {}

protected:
    void Startup() override {
        const T current = getter_();
        // With From the given value is the start and the current one the end. For a current value
        // of 10 and a given 3, the tween runs from 3 to 10, or from 13 to 10 when relative.
        if (from_) {
            end_ = current;
            start_ = relative_ ? current + endValue_ : endValue_;
        } else {
            start_ = current;
            end_ = relative_ ? current + endValue_ : endValue_;
            if (settle_) {
                end_ = settle_(start_, end_);
            }
        }
        // Shows the start value at once; otherwise the current value would stay visible until the
        // first render, through the whole delay.
        if (from_) {
            setter_(start_);
        }
    }

    void Render(int32_t loop, float time, bool) override {
        // A tween without duration goes straight to its end value, which also avoids dividing by
        // zero.
        float t = duration_ > 0.0f ? time / duration_ : 1.0f;
        // Mirrored before easing, so the way back retraces the same curve in reverse.
        if (loopType_ == LoopType::Yoyo && loop % 2 == 1) {
            t = 1.0f - t;
        }
        // The loop count is added after easing. From 0 to 10, an eased 0.5 in loop 2 makes 2.5 and
        // sets 25.
        const float progress =
            EasedProgress(t) + (loopType_ == LoopType::Incremental ? static_cast<float>(loop) : 0.0f);
        setter_(start_ + (end_ - start_) * progress);
    }

private:
    Func<T> getter_;
    Action<T> setter_;
    T endValue_;
    std::function<T(T, T)> settle_;
    T start_{};
    T end_{};
};

template <class T>
std::shared_ptr<Tweener> MakeTweener(Func<T> getter, Action<T> setter, T endValue, float duration,
                                     std::function<T(T, T)> settle = {}) {
    if (!getter || !setter) {
        throw ArgumentNullException(getter ? "setter" : "getter", "A tween needs a getter and a setter.");
    }
    return std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), endValue, duration,
                                             std::move(settle));
}

}  // namespace

// --- TweenCompletion ---

bool TweenCompletion::await_ready() const {
    return IsOver(tween_);
}

void TweenCompletion::await_suspend(Routine::Handle awaiting) const {
    // The condition holds its own copy of tween_, so it does not depend on this object staying
    // alive.
    WaitUntil wait([tween = tween_] { return IsOver(tween); });
    wait.await_suspend(awaiting);
}

// --- Tween: creation and settings ---

Tween::Tween(float duration, Ease ease) : duration_(std::max(duration, 0.0f)), ease_(ease) {}

std::shared_ptr<Tweener> Tween::To(Func<float> getter, Action<float> setter, float endValue, float duration) {
    return Manage(MakeTweener(std::move(getter), std::move(setter), endValue, duration));
}

std::shared_ptr<Tweener> Tween::To(Func<Vector2> getter, Action<Vector2> setter, Vector2 endValue,
                                   float duration) {
    return Manage(MakeTweener(std::move(getter), std::move(setter), endValue, duration));
}

std::shared_ptr<Tweener> Tween::To(Func<Vector3> getter, Action<Vector3> setter, Vector3 endValue,
                                   float duration) {
    return Manage(MakeTweener(std::move(getter), std::move(setter), endValue, duration));
}

std::shared_ptr<Tweener> Tween::To(Func<Color> getter, Action<Color> setter, Color endValue, float duration) {
    return Manage(MakeTweener(std::move(getter), std::move(setter), endValue, duration));
}

std::shared_ptr<Tweener> Tween::ToRotation(Func<Vector3> getter, Action<Vector3> setter, Vector3 endValue,
                                           float duration, RotateMode mode) {
    std::function<Vector3(Vector3, Vector3)> settle;
    if (mode == RotateMode::Fast) {
        // The shortest way depends on the start angle, which is not known until Startup, so it is
        // worked out there. From 350 to 10 the difference is 20 and the tween ends at 370.
        settle = [](Vector3 start, Vector3 end) {
            return Vector3(start.x + Mathf::DeltaAngle(start.x, end.x),
                           start.y + Mathf::DeltaAngle(start.y, end.y),
                           start.z + Mathf::DeltaAngle(start.z, end.z));
        };
    }
    return Manage(MakeTweener(std::move(getter), std::move(setter), endValue, duration, std::move(settle)));
}

std::shared_ptr<Tweener> Tween::Manage(std::shared_ptr<Tweener> tween) {
    Tweens::Add(tween);
    return tween;
}

std::shared_ptr<Tween> Tween::SetEase(Ease ease) {
    ease_ = ease;
    // EasedProgress prefers a curve to ease_, so a curve left here would hide the new ease.
    easeCurve_.reset();
    return Self();
}

std::shared_ptr<Tween> Tween::SetEase(AnimationCurve curve) {
    easeCurve_ = std::move(curve);
    return Self();
}

std::shared_ptr<Tween> Tween::SetDelay(float seconds) {
    if (!RefuseNested("SetDelay")) {
        delay_ = std::max(seconds, 0.0f);
    }
    return Self();
}

std::shared_ptr<Tween> Tween::SetLoops(int32_t loops, LoopType loopType) {
    if (!RefuseNested("SetLoops")) {
        // Any negative count means endless and is stored as -1; 0 becomes 1.
        loops_ = loops < 0 ? -1 : std::max(loops, 1);
        loopType_ = loopType;
    }
    return Self();
}

std::shared_ptr<Tween> Tween::SetId(TweenId id) {
    id_ = std::move(id);
    return Self();
}

std::shared_ptr<Tween> Tween::SetTarget(const Object& target) {
    std::weak_ptr<const Object> owner = target.weak_from_this();
    if (owner.expired()) {
        Log::Error(
            "Tween.SetTarget: '" + target.name() +
            "' is not owned by a shared_ptr and cannot be a tween's target; the tween keeps its target.");
        return Self();
    }
    // The raw pointer tells a tween that never had a target from one whose target is gone. The
    // weak pointer leaves the target's lifetime to its owners.
    targetIdentity_ = &target;
    target_ = std::move(owner);
    return Self();
}

std::shared_ptr<Tween> Tween::SetUpdate(bool isIndependentUpdate) {
    unscaled_ = isIndependentUpdate;
    return Self();
}

std::shared_ptr<Tween> Tween::SetAutoKill(bool autoKillOnCompletion) {
    autoKill_ = autoKillOnCompletion;
    return Self();
}

std::shared_ptr<Tween> Tween::OnStart(Action<> action) {
    onStart_ = std::move(action);
    return Self();
}

std::shared_ptr<Tween> Tween::OnUpdate(Action<> action) {
    onUpdate_ = std::move(action);
    return Self();
}

std::shared_ptr<Tween> Tween::OnStepComplete(Action<> action) {
    onStepComplete_ = std::move(action);
    return Self();
}

std::shared_ptr<Tween> Tween::OnComplete(Action<> action) {
    onComplete_ = std::move(action);
    return Self();
}

std::shared_ptr<Tween> Tween::OnKill(Action<> action) {
    onKill_ = std::move(action);
    return Self();
}

// --- Tween: control ---

void Tween::Pause() {
    if (!RefuseNested("Pause")) {
        paused_ = true;
    }
}

void Tween::Play() {
    if (!RefuseNested("Play")) {
        paused_ = false;
    }
}

void Tween::Restart(bool includeDelay) {
    if (!active_ || RefuseNested("Restart")) {
        return;
    }
    // The start value read earlier is kept and started_ stays set, so neither Startup nor OnStart
    // runs a second time. A tween not yet started has nothing to rewind.
    if (startedUp_) {
        JumpTo(0.0f);
    }
    completedLoops_ = 0;
    position_ = 0.0f;
    complete_ = false;
    paused_ = false;
    delayElapsed_ = 0.0f;
    delayComplete_ = !includeDelay;
}

void Tween::Goto(float to, bool andPlay) {
    if (!active_ || RefuseNested("Goto")) {
        return;
    }
    // A callback may drop the last other reference to this tween; this one keeps it alive until
    // the method returns.
    const auto keepAlive = Self();
    delayComplete_ = true;
    if (!EnsureStarted(true)) {
        return;
    }
    paused_ = !andPlay;
    if (loops_ >= 0 && to >= FullDuration()) {
        if (!complete_) {
            JumpTo(FullDuration());
            // JumpTo stops at the last loop's index, one less than loops_. With duration 2 and 3
            // loops, going to 6 leaves it at 2, and this makes it 3.
            completedLoops_ = loops_;
            Finish(true);
        }
        return;
    }
    complete_ = false;
    JumpTo(to);
}

void Tween::Complete() {
    // An endless tween has no end to jump to, and one already complete must not run OnComplete
    // twice.
    if (!active_ || RefuseNested("Complete") || loops_ < 0 || complete_) {
        return;
    }
    const auto keepAlive = Self();
    delayComplete_ = true;
    if (!EnsureStarted(true)) {
        return;
    }
    JumpTo(FullDuration());
    completedLoops_ = loops_;
    Finish(true);
}

void Tween::Kill(bool complete) {
    if (!active_ || RefuseNested("Kill")) {
        return;
    }
    const auto keepAlive = Self();
    if (complete) {
        Complete();
        // Finish kills the tween itself when auto-kill is on, and OnKill has then run already.
        if (!active_) {
            return;
        }
    }
    // Deactivated before the callback, so a Kill called from OnKill returns at once.
    Discard();
    RunCallback(onKill_, "OnKill");
}

// --- Tween: state ---

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops) {
        return position_;
    }
    // With duration 2 and position 5, two loops are done and 1 is left. On completion the last
    // loop is counted as well, and the subtraction would give 0.
    return complete_ ? duration_ : position_ - static_cast<float>(completedLoops_) * duration_;
}

float Tween::Duration(bool includeLoops) const {
    return includeLoops ? FullDuration() : duration_;
}

const Object* Tween::target() const {
    const auto target = target_.lock();
    // The lock ends with this call, so the returned pointer does not keep the target alive.
    return target && !target->IsDestroyed() ? target.get() : nullptr;
}

// --- Tween: playing ---

float Tween::EasedProgress(float t) const {
    if (!easeCurve_) {
        return Easing::Evaluate(ease_, t);
    }
    const auto& keys = easeCurve_->keys();
    // Progress is stretched over the curve's own time: with the last key at 2, t = 0.5 samples it
    // at 1. A curve without keys acts as linear.
    return keys.empty() ? t : easeCurve_->Evaluate(t * keys.back().time);
}

bool Tween::RefuseNested(const char* what) const {
    if (nested_) {
        Log::Warning(std::string("Tween.") + what +
                     ": the tween is nested in a sequence, which controls it.");
    }
    return nested_;
}

void Tween::RunCallback(const Action<>& callback, const char* name) {
    if (!callback) {
        return;
    }
    // A copy: the callback may replace itself.
    const Action<> call = callback;
    // An exception is logged and goes no further, so a failing callback does not break off the
    // loop in MoveTo or the walk of a sequence.
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(std::string("Tween.") + name + " failed: " + error.what());
    } catch (...) {
        Log::Error(std::string("Tween.") + name + " failed: unknown exception");
    }
}

// startedUp_ means the start value has been read, started_ that playing has begun; From sets the
// first ahead of the second. Both are set before the calls they guard, so a call back into the
// tween does not start it twice. The result is false when OnStart killed the tween.
bool Tween::EnsureStarted(bool callbacks) {
    if (!startedUp_) {
        startedUp_ = true;
        Startup();
    }
    if (!started_) {
        started_ = true;
        if (callbacks) {
            RunCallback(onStart_, "OnStart");
        }
    }
    return active_;
}

void Tween::Advance(float deltaTime) {
    if (!delayComplete_) {
        delayElapsed_ += deltaTime;
        if (delayElapsed_ < delay_) {
            return;
        }
        // Time beyond the delay is not lost: with a delay of 0.5, 0.4 elapsed and a step of 0.2,
        // the tween moves by 0.1.
        deltaTime = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
        delayComplete_ = true;
    }
    if (EnsureStarted(true)) {
        MoveTo(position_ + deltaTime, true);
    }
}

void Tween::MoveTo(float to, bool callbacks) {
    // An endless tween of no length would never leave the loop below, since its loop end stays at
    // 0.
    if (duration_ <= 0.0f && loops_ < 0) {
        loops_ = 1;
    }
    const bool finite = loops_ >= 0;
    for (;;) {
        const float loopStart = static_cast<float>(completedLoops_) * duration_;
        const float loopEnd = loopStart + duration_;
        // Reaching the loop end exactly finishes the loop. With duration 1 and 3 loops, a move
        // from 0.8 to 2.3 renders the ends of loops 0 and 1, running OnStepComplete after each,
        // then loop 2 at 0.3.
        if (to < loopEnd) {
            position_ = to;
            Render(completedLoops_, to - loopStart, !callbacks);
            if (callbacks && active_) {
                RunCallback(onUpdate_, "OnUpdate");
            }
            return;
        }
        Render(completedLoops_, duration_, !callbacks);
        position_ = loopEnd;
        ++completedLoops_;
        const bool last = finite && completedLoops_ >= loops_;
        if (callbacks) {
            // The last loop never reaches the branch above, so OnUpdate runs here to keep it at
            // one call for the move.
            if (last && active_) {
                RunCallback(onUpdate_, "OnUpdate");
            }
            if (active_) {
                RunCallback(onStepComplete_, "OnStepComplete");
            }
        }
        // A callback may have killed the tween or completed it through Complete or Goto; Finish
        // must not run again then.
        if (!active_ || complete_) {
            return;
        }
        if (last) {
            Finish(callbacks);
            return;
        }
        BeginLoop(completedLoops_);
    }
}

// Callers make sure that Startup has run, because rendering needs the start value.
void Tween::JumpTo(float position) {
    const float full = FullDuration();
    position = std::clamp(position, 0.0f, full);
    int32_t loop = duration_ > 0.0f ? static_cast<int32_t>(std::floor(position / duration_)) : 0;
    if (loops_ >= 0) {
        // The very end belongs to the last loop, not to one after it: with duration 2 and 3 loops,
        // position 6 is loop 2 at time 2.
        loop = std::min(loop, loops_ - 1);
    }
    completedLoops_ = loop;
    position_ = position;
    Render(loop, position - static_cast<float>(loop) * duration_, true);
}

void Tween::Finish(bool callbacks) {
    complete_ = true;
    if (callbacks) {
        RunCallback(onComplete_, "OnComplete");
    }
    // OnComplete may have restarted or killed the tween, hence the second look at both flags. A
    // nested tween stays active so that its sequence can play it again.
    if (!nested_ && autoKill_ && active_ && complete_) {
        Kill();
    }
}

// Follows the timeline of the owning sequence. time counts from the tween's place there, its delay
// included, and is negative before that place.
void Tween::MoveNested(float time, bool forward, bool jump) {
    if (!active_) {
        return;
    }
    if (forward) {
        if (time < delay_ || complete_) {
            return;
        }
        delayComplete_ = true;
        rewound_ = false;
        if (EnsureStarted(!jump)) {
            MoveTo(std::min(time - delay_, FullDuration()), !jump);
        }
        return;
    }
    // Moving back leaves alone a tween that never started, one already rewound, and one still past
    // its end. Writing its value again would overwrite that of another tween on the same property.
    if (!startedUp_ || rewound_ || (complete_ && time >= Span())) {
        return;
    }
    complete_ = false;
    if (time <= delay_) {
        JumpTo(0.0f);
        rewound_ = true;
        return;
    }
    JumpTo(time - delay_);
}

// Ends the tween without OnKill and without the nested check, so a sequence can use it on its
// items; OnKilled passes it on to sequences nested deeper.
void Tween::Discard() {
    active_ = false;
    OnKilled();
}

bool Tween::TargetAlive() const {
    if (targetIdentity_ == nullptr) {
        return true;
    }
    const auto target = target_.lock();
    return target && !target->IsDestroyed();
}

bool Tween::HasTarget(const Object& target) const {
    // The expiry check matters because a new object may be given the address of one that is gone.
    return targetIdentity_ == &target && !target_.expired();
}

float Tween::FullDuration() const {
    return loops_ < 0 ? Mathf::Infinity : duration_ * static_cast<float>(loops_);
}

float Tween::Span() const {
    return delay_ + FullDuration();
}

// --- Tweener ---

std::shared_ptr<Tweener> Tweener::From(bool isRelative) {
    const auto self = std::static_pointer_cast<Tweener>(Self());
    if (startedUp_) {
        Log::Error("Tweener.From: the tween has started already; it keeps playing as it was.");
        return self;
    }
    // Startup reads both settings, so they come first. started_ stays false, so OnStart still runs
    // when playing begins.
    from_ = true;
    relative_ = isRelative;
    startedUp_ = true;
    Startup();
    return self;
}

std::shared_ptr<Tweener> Tweener::SetRelative(bool isRelative) {
    const auto self = std::static_pointer_cast<Tweener>(Self());
    if (startedUp_) {
        Log::Error("Tweener.SetRelative: the tween has started already; its end value stays as it was.");
        return self;
    }
    relative_ = isRelative;
    return self;
}

}  // namespace Engine
