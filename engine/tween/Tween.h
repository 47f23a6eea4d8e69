#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Sequence;
class Tween;
class Tweener;
class Tweens;

// How a rotation tween reaches its end angles: the short way (never more than 180 degrees per axis), or
// with the angles tweened as given (720 turns twice).
enum class RotateMode : int32_t { Fast = 0, FastBeyond360 = 1 };

// Names tweens for Tweens::Kill and Tweens::Complete by id: a number or a text. The default names none.
class TweenId {
public:
    TweenId() = default;
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) TweenId(I value)
        : value_(static_cast<int64_t>(value)) {}
    TweenId(std::string value) : value_(std::move(value)) {}
    TweenId(std::string_view value) : value_(std::string(value)) {}
    TweenId(const char* value) : value_(std::string(value)) {}

    bool IsSet() const { return !std::holds_alternative<std::monostate>(value_); }
    bool operator==(const TweenId&) const = default;

private:
    std::variant<std::monostate, int64_t, std::string> value_;
};

// Awaited inside a routine (engine/scene/Routine.h), goes on once the tween has completed or was killed:
// at once when it already has, else in the first routine step after that. Name the tween first
// (`auto fade = ...; co_await fade->WaitForCompletion();`): GCC 12 destroys a temporary written inside a
// co_await operand twice, which a shared_ptr does not survive.
class TweenCompletion {
public:
    explicit TweenCompletion(std::weak_ptr<const Tween> tween) : tween_(std::move(tween)) {}
    bool await_ready() const;
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}

private:
    std::weak_ptr<const Tween> tween_;
};

// An animation over time, run by the tween manager (Tweens) once per frame until it completes or is
// killed. A tween waits out its delay, then plays its loops of `duration` seconds each; its eased,
// normalised time drives what it animates (a property for a Tweener, a timeline for a Sequence).
//
// Settings return the tween so they chain: `DOScale(t, 2, 0.3f)->SetEase(Ease::OutBack)->SetLoops(2,
// LoopType::Yoyo)`. They apply to the loops still to come; set them before the tween starts. Callbacks run
// on the main thread inside the tween step of the frame and may create or kill tweens: a tween created
// there first advances in the next frame. An exception thrown by a callback is logged and the tween goes on.
//
// A tween with a target (SetTarget; the shortcuts target the object they animate) is found by
// Tweens::Kill(target) and Tweens::Complete(target), and is killed silently, without callbacks, before
// any update once its target is destroyed. Tweens inside a sequence are driven by it and cannot be
// controlled on their own.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // A tween of the value that getter and setter reach, from its value when the tween starts (after
    // its delay) to endValue.
    static std::shared_ptr<Tweener> To(Func<float> getter, Action<float> setter, float endValue,
                                       float duration);
    static std::shared_ptr<Tweener> To(Func<Vector2> getter, Action<Vector2> setter, Vector2 endValue,
                                       float duration);
    static std::shared_ptr<Tweener> To(Func<Vector3> getter, Action<Vector3> setter, Vector3 endValue,
                                       float duration);
    static std::shared_ptr<Tweener> To(Func<Color> getter, Action<Color> setter, Color endValue,
                                       float duration);
    // A tween of Euler angles in degrees, turning as `mode` says.
    static std::shared_ptr<Tweener> ToRotation(Func<Vector3> getter, Action<Vector3> setter, Vector3 endValue,
                                               float duration, RotateMode mode = RotateMode::Fast);

    std::shared_ptr<Tween> SetEase(Ease ease);
    // The curve maps normalised time, scaled to the time of its last key, to progress.
    std::shared_ptr<Tween> SetEase(AnimationCurve curve);
    std::shared_ptr<Tween> SetDelay(float seconds);
    // loops: the number of times to play (1 = once), -1 for ever. An endless tween of no length plays once.
    std::shared_ptr<Tween> SetLoops(int32_t loops, LoopType loopType = LoopType::Restart);
    std::shared_ptr<Tween> SetId(TweenId id);
    // Refused with an error for an object that is not owned by a std::shared_ptr.
    std::shared_ptr<Tween> SetTarget(const Object& target);
    // True: advances by the unscaled frame time, so Time::timeScale does not slow or stop it.
    std::shared_ptr<Tween> SetUpdate(bool isIndependentUpdate);
    // True (the default): killed as soon as it completes. Otherwise it stays, complete, until killed.
    std::shared_ptr<Tween> SetAutoKill(bool autoKillOnCompletion);

    // Once, when the tween first starts playing (after its delay).
    std::shared_ptr<Tween> OnStart(Action<> action);
    // After every step that moved it.
    std::shared_ptr<Tween> OnUpdate(Action<> action);
    // At the end of every loop.
    std::shared_ptr<Tween> OnStepComplete(Action<> action);
    // When it completes, before the auto-kill.
    std::shared_ptr<Tween> OnComplete(Action<> action);
    // When it is killed (also by auto-kill), not when it is dropped for a destroyed target.
    std::shared_ptr<Tween> OnKill(Action<> action);

    void Pause();
    void Play();
    // Back to the start of the first loop (its values shown), playing; the delay is waited out again
    // when includeDelay.
    void Restart(bool includeDelay = true);
    // Jumps to `to` seconds (loops included, delay excluded) without step callbacks; reaching the end
    // completes the tween. Paused afterwards unless andPlay.
    void Goto(float to, bool andPlay = false);
    // Jumps to the end and completes (OnComplete, then the auto-kill). No effect on an endless tween.
    void Complete();
    // Stops the tween for good (OnKill); with complete, Complete first.
    void Kill(bool complete = false);

    // False once killed.
    bool IsActive() const { return active_; }
    // Active, not paused and not complete (a tween waiting out its delay is playing).
    bool IsPlaying() const { return active_ && !paused_ && !complete_; }
    bool IsComplete() const { return complete_; }
    // Seconds played, without the delay: over all loops, or in the current one.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all of them (infinity for an endless tween).
    float Duration(bool includeLoops = true) const;
    int32_t CompletedLoops() const { return completedLoops_; }
    int32_t Loops() const { return loops_; }
    float Delay() const { return delay_; }
    const TweenId& id() const { return id_; }
    // The target while it lives, else nullptr.
    const Object* target() const;
    bool isIndependentUpdate() const { return unscaled_; }

    [[nodiscard]] TweenCompletion WaitForCompletion() const { return TweenCompletion(weak_from_this()); }

protected:
    Tween(float duration, Ease ease);

    // Reads what the tween needs when it first starts (a Tweener's start value).
    virtual void Startup() {}
    // Shows the tween at `time` seconds (0 to duration) into loop `loop`. A jump moves there at once,
    // with no callbacks of nested tweens.
    virtual void Render(int32_t loop, float time, bool jump) = 0;
    // A new loop follows a completed one.
    virtual void BeginLoop(int32_t loop) {}
    virtual void OnKilled() {}

    // The eased progress of normalised time t.
    float EasedProgress(float t) const;
    // Logs and returns true when the tween is nested in a sequence, where `what` cannot be done.
    bool RefuseNested(const char* what) const;
    void RunCallback(const Action<>& callback, const char* name);
    std::shared_ptr<Tween> Self() { return shared_from_this(); }

    float duration_;
    int32_t loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool startedUp_ = false;

private:
    friend class Sequence;
    friend class Tweens;

    // Hands a new tween to the manager.
    static std::shared_ptr<Tweener> Manage(std::shared_ptr<Tweener> tween);
    // Reads the start values once; fires OnStart once. False when OnStart killed the tween.
    bool EnsureStarted(bool callbacks);
    // The per-frame advance of a top-level tween.
    void Advance(float deltaTime);
    // Plays forward to `to` seconds (loops included), with the step callbacks when asked.
    void MoveTo(float to, bool callbacks);
    // Shows the tween at `position` seconds at once, in either direction.
    void JumpTo(float position);
    // Shows the end and completes: OnComplete when asked, then the auto-kill of a top-level tween.
    void Finish(bool callbacks);
    // Moves a nested tween to `time` seconds of its own timeline (delay included).
    void MoveNested(float time, bool forward, bool jump);
    // Ends the tween without callbacks.
    void Discard();
    bool TargetAlive() const;
    bool HasTarget(const Object& target) const;
    float FullDuration() const;
    // The delay plus every loop: the span a sequence gives it.
    float Span() const;

    Ease ease_;
    std::optional<AnimationCurve> easeCurve_;
    float delay_ = 0.0f;
    TweenId id_;
    const Object* targetIdentity_ = nullptr;
    std::weak_ptr<const Object> target_;
    bool unscaled_ = false;
    bool autoKill_ = true;
    Action<> onStart_;
    Action<> onUpdate_;
    Action<> onStepComplete_;
    Action<> onComplete_;
    Action<> onKill_;

    bool active_ = true;
    bool paused_ = false;
    bool complete_ = false;
    bool started_ = false;  // OnStart fired
    bool delayComplete_ = false;
    bool nested_ = false;
    bool rewound_ = true;  // nested: showing its start, with nothing to undo
    float delayElapsed_ = 0.0f;
    float position_ = 0.0f;
    int32_t completedLoops_ = 0;
};

// A tween of one value through a getter and a setter (Tween::To and the shortcuts).
class Tweener : public Tween {
public:
    // Plays from endValue (or the current value plus it, when relative) to the current value: the value
    // jumps to the start at once. Before the tween starts only.
    std::shared_ptr<Tweener> From(bool isRelative = false);
    // The end value is added to the start value. Before the tween starts only.
    std::shared_ptr<Tweener> SetRelative(bool isRelative = true);

protected:
    Tweener(float duration) : Tween(duration, Ease::OutQuad) {}

    bool from_ = false;
    bool relative_ = false;
};

}  // namespace Engine
