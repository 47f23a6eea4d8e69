#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "shell/vorn/BehaviourBase.h"

// Flies a burst of coin (or star) copies from a start point into a target: the copies burst out to random
// offsets, then gather at the target root's origin and vanish. Each flight makes its own copies and its
// own sequence, so flights may overlap; every tween targets this component.
class CoinsFlightController : public Vorn::BehaviourBase {
public:
    // One flight from the start transform's world position; returns at once. onFinished runs when the
    // flight has ended and its copies are gone (also when the flight is cut short by this component's
    // destruction).
    void ProcessCoinsAnimation(const Engine::Ref<Engine::Transform>& startTransform, Engine::Action<> onFinished);

    float AnimationTime() const { return flightOutTime + flightTime; }

    // Parent of the flying copies; their destination is its origin.
    Engine::Ref<Engine::Transform> targetRoot;
    Engine::Ref<Engine::GameObject> coinTemplate;
    Engine::AnimationCurve flightOutCure;
    float flightOutTime = 0.3f;
    Engine::AnimationCurve flightCurve;
    float flightTime = 0.5f;
    // Time in which a copy grows from nothing to full size.
    float scaleTime = 0.2f;
    int32_t flyingCoinsCount = 7;
    // Half-width of the square, in the target root's local units, of each copy's burst offset.
    float movementRandomSide = 0.0f;

protected:
    void OnDestroy() override;
};
