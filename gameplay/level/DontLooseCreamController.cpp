/*
 * Drives a warning hint from two inputs: the level's cream-lost event, which shows it, and the
 * per-frame Update, which decides when to hide it. Showing scales the hint up and then starts an
 * endless pulse; hiding replaces the pulse with a shrink and switches the object off. The
 * isShowing and isHiding flags cover the two transitions, and the two dates hold the hint on
 * screen between them. OnDisable puts all of this back to the start state.
 */
#include "gameplay/level/DontLooseCreamController.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

namespace {

// A curve with keys eases the tween; an unauthored one leaves the tween's own ease.
std::shared_ptr<Engine::Tween> EasedBy(std::shared_ptr<Engine::Tween> tween, const Engine::AnimationCurve& curve) {
    if (curve.length() > 0) {
        tween->SetEase(curve);
    }
    return tween;
}

}  // namespace

void DontLooseCreamController::Awake() {
    if (dontLooseCream) {
        dontLooseCream->gameObject().SetActive(false);
    }
}

void DontLooseCreamController::OnEnable() {
    // The event is only reached through a successful link; OnDisable removes the handler, which
    // holds a plain pointer to this controller.
    if (level.Link()) {
        creamLostToken = level.Feedback()->CreamLostEvent().Add([this] { OnCreamLost(); });
    }
}

void DontLooseCreamController::OnDisable() {
    // The handler is removed while the link still gives access to the level; after Unlink the
    // feedback could not be relied on here.
    if (ILevelFeedback* feedback = level.Feedback()) {
        feedback->CreamLostEvent().Remove(creamLostToken);
    }
    level.Unlink();
    creamLostToken = {};
    if (dontLooseCream) {
        Engine::Tweens::Kill(*dontLooseCream);
        dontLooseCream->gameObject().SetActive(false);
    }
    ClearDates();
    // Lowered by hand, because the completions that lower these flags belong to the tweens just
    // killed.
    isShowing = false;
    isHiding = false;
}

void DontLooseCreamController::OnCreamLost() {
    const ILevelFeedback* feedback = level.Feedback();
    if (feedback != nullptr && feedback->TubeInFeverZone()) {
        return;
    }
    ShowDontLooseCream();
    // Refreshed on each loss, even when the hint is already up, so continuing losses keep
    // postponing the hide.
    creamLostDate = Engine::DateTime::Now();
}

bool DontLooseCreamController::HintVisible() const {
    return dontLooseCream && dontLooseCream->gameObject().activeSelf();
}

void DontLooseCreamController::ClearDates() {
    creamLostDate = Engine::DateTime::MinValue();
    showDate = Engine::DateTime::MinValue();
}

void DontLooseCreamController::ShowDontLooseCream() {
    if (isShowing || HintVisible() || !dontLooseCream) {
        return;
    }
    isShowing = true;
    Engine::Transform& hint = *dontLooseCream;
    hint.gameObject().SetActive(true);
    hint.SetLocalScale(Engine::Vector3::zero());
    Engine::Tweens::Kill(hint, true);
    // The callback goes through a Ref and tests it, since the tween may finish after the
    // controller is gone. The show date is taken here, so the minimum show time counts from full
    // size and not from the start of the growth.
    EasedBy(Engine::DOScale(hint, 1.0f, dontLooseAppearDuration), dontLooseAppearCurve)->OnComplete([self = Engine::RefTo(this)] {
        if (DontLooseCreamController* controller = self.Get()) {
            controller->RunIdleAnimation();
            controller->isShowing = false;
            controller->showDate = Engine::DateTime::Now();
        }
    });
}

void DontLooseCreamController::RunIdleAnimation() {
    if (!HintVisible()) {
        return;
    }
    Engine::Transform& hint = *dontLooseCream;
    // Each half takes 0.15 seconds with the default 0.3: up to 1.05, then back to 1.
    const float half = dontLooseIdleAnimationDuration * 0.5f;
    const auto pulse = Engine::Sequence::Create();
    pulse->Append(EasedBy(Engine::DOScale(hint, idleAnimationScale, half), idleAnimationFirstHalfCurve));
    pulse->Append(EasedBy(Engine::DOScale(hint, 1.0f, half), idleAnimationSecondHalfCurve));
    pulse->SetDelay(idleAnimationDelay);
    pulse->SetLoops(-1);
    // Tying the sequence to the hint lets Tweens::Kill on the hint end this endless loop.
    pulse->SetTarget(hint);
}

void DontLooseCreamController::HideDontLooseCream() {
    if (isHiding || !HintVisible()) {
        return;
    }
    isHiding = true;
    Engine::Transform& hint = *dontLooseCream;
    Engine::Tweens::Kill(hint, true);
    EasedBy(Engine::DOScale(hint, 0.0f, dontLooseDisappearDuration), dontLooseDisappearCurve)->OnComplete([self = Engine::RefTo(this)] {
        if (DontLooseCreamController* controller = self.Get()) {
            if (controller->dontLooseCream) {
                controller->dontLooseCream->gameObject().SetActive(false);
            }
            controller->isHiding = false;
            controller->ClearDates();
        }
    });
}

double DontLooseCreamController::SecondsFromLostCream() const {
    return (Engine::DateTime::Now() - creamLostDate).TotalSeconds();
}

double DontLooseCreamController::SecondsFromShow() const {
    return (Engine::DateTime::Now() - showDate).TotalSeconds();
}

void DontLooseCreamController::Update() {
    // Both dates must be set: an unset one is the minimum date and would count as an enormous time
    // passed. With a minimum of 1 second, a single loss at 0 and the hint fully up at 0.3, hiding
    // starts at 1.3; another loss at 2 before that point was reached would move it to 3.
    const bool datesSet = creamLostDate != Engine::DateTime::MinValue() && showDate != Engine::DateTime::MinValue();
    if (datesSet && SecondsFromLostCream() >= dontLooseMinShowTime && SecondsFromShow() >= dontLooseMinShowTime) {
        HideDontLooseCream();
        return;
    }
    const ILevelFeedback* feedback = level.Feedback();
    if (feedback != nullptr && feedback->TubeInFeverZone()) {
        HideDontLooseCream();
    }
}
