#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/rendering/Camera.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "shell/vorn/BehaviourBase.h"

// The keys counter. A key change that names the key picked up on the belt flies that key, inside the
// level's 3D scene, to the point the player sees under the counter (at the key's own depth, shrinking),
// then bounces; at the top of the bounce the label changes and the callback runs. Without a root the
// change shows at once. The counter decides by the root alone, whatever the sign of the change.
class KeysCounterController : public Vorn::BehaviourBase {
public:
    void UpdateCounter();
    std::shared_ptr<Engine::Tween> BounceAnimation(Engine::Action<> onPeak, Engine::Action<> onComplete);
    void PlayFlyingAnimation(const Engine::Ref<Engine::Transform>& objectRoot, Engine::Action<> callback);
    std::shared_ptr<Engine::Tween> MoveAnimation(const Engine::Ref<Engine::Transform>& objectRoot);
    std::shared_ptr<Engine::Tween> ScaleAnimation(const Engine::Ref<Engine::Transform>& objectRoot);
    void Inventory_OnKeysCountUpdated(int32_t amount, Engine::Ref<Engine::Transform> animationRoot,
                                      Engine::Action<> callback);

    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Camera> canvasCamera;
    Engine::AnimationCurve flyingMoveCurve;
    Engine::AnimationCurve flyingScaleCurve;
    float targetScale = 0.1f;
    float flyingDuration = 1.0f;
    Engine::AnimationCurve bounceCurve;
    float targetBounceScale = 1.1f;
    float bounceDuration = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::EventToken subscription;
};

// One icon per key slot: icon i shows while i is below the key count. A key change with a root flies the
// key into the highest filled slot's icon, then refreshes the icons and bounces that icon; at its top the
// callback runs.
class KeysProgressController : public Vorn::BehaviourBase {
public:
    // keys[Keys - 1]; none without keys or with fewer icons than keys.
    Engine::Ref<Engine::Transform> CurrentKey() const;
    void UpdateProgress();
    std::shared_ptr<Engine::Tween> BounceAnimation(Engine::Action<> onPeak, Engine::Action<> onComplete);
    void PlayFlyingAnimation(const Engine::Ref<Engine::Transform>& objectRoot, Engine::Action<> callback);
    std::shared_ptr<Engine::Tween> MoveAnimation(const Engine::Ref<Engine::Transform>& objectRoot);
    std::shared_ptr<Engine::Tween> ScaleAnimation(const Engine::Ref<Engine::Transform>& objectRoot);
    void Inventory_OnKeysCountUpdated(int32_t amount, Engine::Ref<Engine::Transform> animationRoot,
                                      Engine::Action<> callback);

    Engine::Ref<Engine::Camera> canvasCamera;
    std::vector<Engine::Ref<Engine::Transform>> keys;
    Engine::AnimationCurve flyingMoveCurve;
    Engine::AnimationCurve flyingScaleCurve;
    float targetScale = 0.1f;
    float flyingDuration = 1.0f;
    Engine::AnimationCurve bounceCurve;
    float targetBounceScale = 1.1f;
    float bounceDuration = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::EventToken subscription;
};

// The camera that renders the level being played; none outside the gameplay room.
Engine::Ref<Engine::Camera> GameplayCamera();

// Where an object of the level at `objectWorld` is to fly so that the player sees it over `screenWorld`
// as `canvasCamera` renders it, keeping its depth in the gameplay camera.
Engine::Vector3 KeyFlightDestination(const Engine::Camera& canvasCamera, const Engine::Camera& gameplayCamera,
                                     Engine::Vector3 screenWorld, Engine::Vector3 objectWorld);
