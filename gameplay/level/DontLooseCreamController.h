#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "gameplay/level/LevelFeedback.h"

// The HUD hint that pops up while cream falls on the belt: it appears, pulses, and goes once it has been
// shown for a second and no cream was lost for a second. It never shows over the fever section.
class DontLooseCreamController : public Engine::Behaviour {
public:
    // Pops the hint up unless it is appearing or visible.
    void ShowDontLooseCream();
    // Shrinks the hint away unless it is hiding or hidden; then both dates are cleared.
    void HideDontLooseCream();
    // The endless pulse of the visible hint.
    void RunIdleAnimation();
    // The handler of the level's loss of cream.
    void OnCreamLost();

    // Seconds since the last loss of cream and since the hint finished appearing.
    double SecondsFromLostCream() const;
    double SecondsFromShow() const;

    bool IsShowing() const { return isShowing; }
    bool IsHiding() const { return isHiding; }
    const Engine::DateTime& CreamLostDate() const { return creamLostDate; }
    const Engine::DateTime& ShowDate() const { return showDate; }

    Engine::Ref<Engine::Transform> dontLooseCream;
    Engine::AnimationCurve dontLooseAppearCurve;
    float dontLooseAppearDuration = 0.3f;
    Engine::AnimationCurve dontLooseDisappearCurve;
    float dontLooseDisappearDuration = 0.3f;
    Engine::AnimationCurve idleAnimationFirstHalfCurve;
    Engine::AnimationCurve idleAnimationSecondHalfCurve;
    float idleAnimationScale = 1.05f;
    float idleAnimationDelay = 0.1f;
    float dontLooseIdleAnimationDuration = 0.3f;
    float dontLooseMinShowTime = 1.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool HintVisible() const;
    void ClearDates();

    // The minimum date-time means unset.
    Engine::DateTime creamLostDate;
    Engine::DateTime showDate;
    bool isShowing = false;
    bool isHiding = false;
    LevelFeedbackLink level;
    Engine::EventToken creamLostToken;
};
