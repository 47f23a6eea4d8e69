#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "shell/vorn/BehaviourBase.h"

// A self-timed burst and gather of coins on wall-clock time (so it runs while the game's time is
// stopped): clones of the original burst out from the start and are pulled, by the curve, to the target.
// The component's object is active only during a flight.
class CoinsFlightController2D : public Vorn::BehaviourBase {
public:
    void Play(const Engine::Ref<Engine::Transform>& startTransform, const Engine::Ref<Engine::Transform>& targetTransform,
              int32_t coinsCount, Engine::Action<> onFinished);
    void DestroyCoins();
    void UpdateSelf();

    // Cloned for each coin; hidden when the component is created.
    Engine::Ref<Engine::GameObject> coinOriginal;
    // Elapsed seconds to gather progress; the time of its last key is the length of the flight.
    Engine::AnimationCurve flightCurve;
    float initialBoomSpeed = 1.0f;
    std::vector<Engine::Ref<Engine::Transform>> coins;
    std::vector<Engine::Vector3> coinVectors;
    Engine::DateTime startTime;
    // Set at the start and never cleared: the end deactivates the object instead.
    bool inProgress = false;
    float maxLifetime = std::numeric_limits<float>::max();
    Engine::Action<> onFinished;
    Engine::Vector3 targetPosition;

protected:
    void Awake() override;
    void Update() override;
};
