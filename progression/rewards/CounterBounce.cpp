/*
 * Builds the scale bounce used by the reward counters and tells the caller when it peaks. One
 * helper makes the yoyo tween, and each public function attaches its own step and completion
 * callbacks. Those callbacks share a loop count on the heap, since they run after the function has
 * returned; the count tells a bounce that reached its peak from one completed early.
 */
#include "progression/rewards/CounterBounce.h"

#include "engine/haptics/Haptics.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "shell/settings/OptionsPanel.h"

namespace {

std::shared_ptr<Engine::Tween> YoyoScale(Engine::Behaviour& owner, Engine::Transform& scaled,
                                         Engine::Vector3 baseScale, float factor, float duration,
                                         const Engine::AnimationCurve& curve) {
    // Half the duration per loop: a duration of 0.2 gives 0.1 up and 0.1 back.
    auto tween = Engine::DOScale(scaled, baseScale * factor, duration / 2.0f);
    tween->SetEase(curve);
    tween->SetTarget(owner);
    tween->SetAutoKill(true);
    tween->SetLoops(2, Engine::LoopType::Yoyo);
    return tween;
}

}  // namespace

std::shared_ptr<Engine::Tween> CounterBounce(Engine::Behaviour& owner, Engine::Transform& scaled,
                                             Engine::Vector3 baseScale, float factor, float duration,
                                             const Engine::AnimationCurve& curve, Engine::Action<> onPeak,
                                             Engine::Action<> onComplete, bool killRunning) {
    if (killRunning) {
        // Must come before the new tween is made, because that one has the same target and would
        // be completed too. Completing the old bounce also runs its outstanding callbacks first.
        Engine::Tweens::Kill(owner, true);
    }
    auto loops = std::make_shared<int>(0);
    auto tween = YoyoScale(owner, scaled, baseScale, factor, duration, curve);
    tween->OnStepComplete([loops, onPeak] {
        if (++*loops == 1) {
            onPeak();
        }
    });
    tween->OnComplete([loops, onPeak, onComplete] {
        // A count of 0 means that no loop end was reported, so the peak is still owed; after a
        // full bounce the count is 2 and the peak is not repeated.
        if (*loops == 0) {
            onPeak();
        }
        onComplete();
    });
    return tween;
}

std::shared_ptr<Engine::Tween> IconBounce(Engine::Behaviour& owner, Engine::Transform& scaled,
                                          Engine::Vector3 baseScale, float factor, float duration,
                                          const Engine::AnimationCurve& curve, Engine::Action<> onPeak,
                                          Engine::Action<> onComplete) {
    auto loops = std::make_shared<int>(0);
    auto tween = YoyoScale(owner, scaled, baseScale, factor, duration, curve);
    tween->OnStepComplete([loops, onPeak, onComplete] {
        if (++*loops == 1) {
            onPeak();
        } else if (*loops == 2) {
            onComplete();
        }
    });
    // Cut short (the controller went away), the peak still runs once: a flow may wait for its callback.
    tween->OnComplete([loops, onPeak] {
        if (*loops == 0) {
            onPeak();
        }
    });
    return tween;
}

void RewardLandingHaptic() {
    if (OptionsPanel::IsVibroEnabled()) {
        Engine::Haptics::Play(Engine::HapticType::LightImpact);
    }
}
