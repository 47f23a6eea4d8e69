#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "progression/rewards/CoinsFlightController.h"
#include "shell/vorn/BehaviourBase.h"

class Inventory;

// The on-screen counters of coins and stars. While enabled each listens to its inventory event, shows the
// new value with a bounce (a coin gain that names where it appeared first flies coins from there), and
// calls the event's callback once the change is shown: at the top of the bounce, after the label.
class BucksCounterController : public Vorn::BehaviourBase {
public:
    void UpdateCounter();
    std::shared_ptr<Engine::Tween> GainAnimation(Engine::Action<> onPeak, Engine::Action<> onComplete);
    void Inventory_OnBucksCountUpdated(int32_t amount, Engine::Ref<Engine::Transform> animationRoot,
                                       Engine::Action<> onCounterUpdated);

    Engine::Ref<Engine::Text> text;
    // Optional: without it a gain with a root bounces like one without.
    Engine::Ref<CoinsFlightController> flightController;
    Engine::AnimationCurve gainAnimationCurve;
    float gainAnimationScale = 1.1f;
    float gainAnimationDuration = 0.3f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::EventToken subscription;
};

class StarsCounterController : public Vorn::BehaviourBase {
public:
    void UpdateCounter();
    std::shared_ptr<Engine::Tween> GainAnimation(Engine::Action<> onPeak, Engine::Action<> onComplete);
    // The animation root is not used: stars always just bounce.
    void Inventory_OnStarsCountUpdated(int32_t amount, Engine::Ref<Engine::Transform> animationRoot,
                                       Engine::Action<> onCounterUpdated);

    Engine::Ref<Engine::Text> text;
    Engine::AnimationCurve gainAnimationCurve;
    float gainAnimationScale = 1.1f;
    float gainAnimationDuration = 0.3f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::EventToken subscription;
};

// A coins counter that always flies: a gain with a start point flies coins from it and then calls the
// callback and refreshes; every other change only refreshes and leaves the callback alone.
class CoinsCounter : public Vorn::BehaviourBase {
public:
    void UpdateCounter();
    void Inventory_OnBucksCountUpdated(int32_t newCount, Engine::Ref<Engine::Transform> startTransform,
                                       Engine::Action<> callback);

    Engine::Ref<Engine::Text> _counter;
    // Required for every gain that names a start point.
    Engine::Ref<CoinsFlightController> flightController;
    // The value the label shows.
    int32_t _count = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::EventToken subscription;
};

// The inventory of the composition root, or nullptr before it exists.
Inventory* CurrentInventory();
