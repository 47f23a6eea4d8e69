/*
 * Keeps one height and writes it to the local y each frame, taken from a spring towards the target
 * or, during a squeeze, from the stress curve. When the curve ends, the spring carries on from the
 * last squeezed height.
 */
#include "gameplay/finish/FinalJar.h"

#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "shell/animation/TimedAnimations.h"

void FinalJar::Start() {
    transform().SetLocalPosition(Engine::Vector3(0.0f, currentHeight, 0.0f));
    endCurveTime = CurveLength(StressCurve);
}

void FinalJar::Update() {
    // While showing, each frame covers a quarter of the remaining way: 5, 3.75, 2.8125.
    currentHeight = currentHeight * (1.0f - movingSpringPower) + targetHeight * movingSpringPower;
    if (animationTime >= 0.0f) {
        animationTime += Engine::Time::deltaTime();
        currentHeight = -StressCurve.Evaluate(animationTime);
        if (animationTime >= endCurveTime) {
            // Reset before the action runs, so that a Press made inside it starts a new squeeze.
            animationTime = -1.0f;
            if (onAnimationFinished) {
                // The action stays stored: the next press replaces it.
                const Engine::Action<> finished = onAnimationFinished;
                finished();
            }
        }
    }
    transform().SetLocalPosition(Engine::Vector3(0.0f, currentHeight, 0.0f));
}

void FinalJar::Press(Engine::Action<> onFinish) {
    if (!worked) {
        return;
    }
    animationTime = 0.0f;
    onAnimationFinished = std::move(onFinish);
}

void FinalJar::GetOut() {
    targetHeight = 5.0f;
    worked = false;
    // A squeeze cut off here does not run its completion action.
    animationTime = -1.0f;
    movingSpringPower = HidingSpringPower;
}
