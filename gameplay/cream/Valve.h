#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "gameplay/cream/CreamParticle.h"
#include "shell/content/ContentAsset.h"
#include "shell/content/Shape.h"

class Conveyor;
class CreamCreator;

// Squeezes the nozzle down while the player presses and lets it back up on release, by curves over
// normalised time; also plays the fail animation. TimeScale below 0.001 freezes it.
class SupplyAnimation : public Engine::Behaviour {
public:
    void UpdateSelf(float dt);
    // Restarts the animation only when the direction changes.
    void Animate(bool isSupplying);
    bool Ready() const { return _animTimer > Duration(); }
    bool IsSupplyingDirection() const { return _isSupplying; }
    float GetPushingHeight() const { return _heightVal * _HeightCurve.Evaluate(1.0f); }
    // Jumps to the end of the press and stops animating for good.
    void ForcedDownAndStop();
    void PlayFailAnimation();
    void StopFailAnimation();
    bool IsFailAnimationRunning() const { return failAnimationTimer >= 0.0f; }

    float TimeScale() const { return timeScale; }
    void SetTimeScale(float value) { timeScale = value; }

    float _heightVal = -0.1f;
    float _startScaleVal = -0.15f;
    Engine::AnimationCurve _scaleCurve;
    Engine::AnimationCurve _HeightCurve;
    float _animTime = 0.4f;
    float _stopScaleVal = 0.15f;
    Engine::AnimationCurve _scaleCurveStop;
    Engine::AnimationCurve _HeightCurveStop;
    float _animTimeStop = 0.4f;
    Engine::AnimationCurve failAnimationRotaion;
    Engine::AnimationCurve failAnimationMoveX;
    Engine::AnimationCurve failAnimationMoveY;
    Engine::AnimationCurve failAnimationMoveZ;

protected:
    void Awake() override;
    void Update() override;

private:
    float Duration() const { return _isSupplying ? _animTime : _animTimeStop; }
    void Restart(bool isSupplying);

    bool _isAnimating = false;
    Engine::Vector3 _defaultScale = Engine::Vector3::one();
    Engine::Vector3 _defaulPos;
    float _animTimer = 0.0f;
    bool _isSupplying = false;
    float timeScale = 1.0f;
    float failAnimationTimer = -1.0f;
    Engine::Quaternion rotationBeforeFail = Engine::Quaternion::identity();
    Engine::Vector3 positionBeforeFail;

    friend class Valve;
};

// The nozzle the player operates: its skin, its particle effects, the cream creator and the push
// animation. Cream flows only once the press animation has finished, and stops only once the current
// strand is long enough.
class Valve : public Engine::Behaviour {
public:
    static constexpr int32_t HAPTIC_PERIOD_ANDROID = 3;

    void Init(Engine::Ref<Conveyor> conveyor, const std::string& valveNameOverride, CreamCollisionCallback onCreamCollision);
    // World position of the cream creator.
    Engine::Vector3 SpawnPos() const;
    // Called every frame with the wanted state.
    void Supply(bool isOn, bool impressivePushing);
    bool IsSupplyingInProcess() const;
    void TurnParticles(bool isOn);
    void MakeHaptic();
    float GetPushingHeight() const;
    void ForcedDownAndStop();
    void SetSupplyAnimationTimeScale(float value);
    void UpdateSkin(const Engine::Ref<ValveAsset>& asset);
    void SetUnderstudySkin(const Engine::Ref<ValveAsset>& asset);
    void SwapToUnderstudySkin();
    void Animate();
    const Engine::Ref<CreamCreator>& GetCreamCreator() const { return creamCreator; }

    bool IsSupplying() const { return isSupplying; }
    const Engine::Ref<ValveAsset>& Asset() const { return asset; }
    const Engine::Ref<ValveAsset>& UnderstudyValveAsset() const { return understudyValveAsset; }
    const Engine::Ref<SupplyAnimation>& GetSupplyAnimation() const { return _supplyAnimation; }

    Engine::Ref<CreamCreator> creamCreator;
    Engine::Ref<Engine::GameObject> particles;
    Engine::Ref<SupplyAnimation> _supplyAnimation;
    Engine::Ref<Shape> _animatedShape;
    float _startDistance = 0.0f;
    float _distance = 0.0f;
    float _startYPos = 0.0f;
    int32_t haptic_period_counter = 0;

protected:
    void Update() override;

private:
    Engine::Ref<ValveAsset> PlaceSkin(const Engine::Ref<ValveAsset>& original) const;
    Engine::Transform* Rig() const;

    bool isSupplying = false;
    Engine::Ref<ValveAsset> asset;
    Engine::Ref<Engine::GameObject> _oldAsset;
    Engine::Ref<Conveyor> _conveyor;
    Engine::Vector3 _deltaPosForAnimation;
    Engine::Ref<ValveAsset> understudyValveAsset;
};
