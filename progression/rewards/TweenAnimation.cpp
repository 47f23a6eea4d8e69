/*
 * Runs one scale or local-rotation tween on the component's own transform and keeps the playing
 * flag in step with it through play, stop and destruction.
 */
#include "progression/rewards/TweenAnimation.h"

#include <memory>

#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

void TweenAnimation::DOPlay() {
    Engine::Tweens::Kill(*this, false);
    Engine::Transform& own = transform();
    std::shared_ptr<Engine::Tween> tween;
    if (animationType == AnimationType::Rotate) {
        tween = Engine::DOLocalRotate(own, endValue, duration);
    } else {
        tween = Engine::DOScale(own, endValue, duration);
    }
    if (easeCurve.length() > 0) {
        tween->SetEase(easeCurve);
    }
    tween->SetLoops(loops, loopType);
    tween->SetTarget(*this);
    // With loops at -1 completion never comes, so playing then stays true until Stop or OnDestroy
    // clears it.
    tween->OnComplete([self = Engine::RefTo(this)] {
        if (self) {
            self->playing = false;
        }
    });
    playing = true;
}

void TweenAnimation::Stop() {
    Engine::Tweens::Kill(*this, false);
    playing = false;
}

void TweenAnimation::OnDestroy() {
    Engine::Tweens::Kill(*this, false);
    playing = false;
}
