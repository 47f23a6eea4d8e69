#pragma once

#include "engine/core/Action.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/Behaviour.h"

// The topping jar of the finish: it springs down from above when shown, squeezes by its stress curve on
// each press, and glides back up, ignoring presses, once it is sent out.
class FinalJar : public Engine::Behaviour {
public:
    static constexpr float ShowingSpringPower = 0.25f;
    static constexpr float HidingSpringPower = 0.025f;

    // Restarts the squeeze and replaces its completion action; nothing once the jar was sent out.
    void Press(Engine::Action<> onFinish);
    void GetOut();

    bool Worked() const { return worked; }
    float CurrentHeight() const { return currentHeight; }
    bool IsSqueezing() const { return animationTime >= 0.0f; }

    Engine::AnimationCurve StressCurve;

protected:
    void Start() override;
    void Update() override;

private:
    float currentHeight = 5.0f;
    float targetHeight = 0.0f;
    float endCurveTime = 0.0f;
    float animationTime = -1.0f;
    float movingSpringPower = ShowingSpringPower;
    bool worked = true;
    Engine::Action<> onAnimationFinished;
};
