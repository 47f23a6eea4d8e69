/*
 * Drives the nozzle: a press lowers and squeezes it, cream starts once that stroke is over, and
 * release runs the reverse stroke. Supply is called with the wanted state and compares it with
 * isSupplying; a change restarts SupplyAnimation, whose Ready() then gates the cream creator. Init
 * has to run before Update follows a shape, because it measures the offset between the rig and the
 * cream spawn point. Update moves the whole rig, first by height alone and later in full, while
 * SupplyAnimation moves its own transform, under which the skins are placed.
 */
#include "gameplay/cream/Valve.h"

#include <algorithm>

#include "engine/haptics/Haptics.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Instantiate.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameplayEnv.h"
#include "gameplay/belt/Conveyor.h"
#include "gameplay/cream/CreamCreator.h"
#include "shell/content/ContentManager.h"
#include "shell/inventory/Inventory.h"
#include "shell/settings/OptionsPanel.h"

// The rest pose, with the position in world space. Every stroke frame is computed from these two
// values rather than from the current transform, so repeated strokes don't drift.
void SupplyAnimation::Awake() {
    _defaultScale = transform().localScale();
    _defaulPos = transform().position();
}

void SupplyAnimation::Update() { UpdateSelf(Engine::Time::deltaTime()); }

// Zeroing the timer also makes Ready() false, so cream can't start until the new stroke has run
// its full duration.
void SupplyAnimation::Restart(bool isSupplying) {
    _animTimer = 0.0f;
    _isSupplying = isSupplying;
    _isAnimating = true;
}

void SupplyAnimation::Animate(bool isSupplying) {
    if (isSupplying != _isSupplying) {
        Restart(isSupplying);
    }
}

void SupplyAnimation::UpdateSelf(float dt) {
    // A running fail animation takes over the transform and holds the stroke where it is. It uses
    // plain dt, so timeScale neither slows nor freezes it, and it goes on until StopFailAnimation
    // sets the timer negative.
    if (failAnimationTimer >= 0.0f) {
        failAnimationTimer += dt;
        const float t = failAnimationTimer;
        // The rotation curve is in whole turns: a value of 0.25 gives 90 degrees about z.
        transform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, failAnimationRotaion.Evaluate(t) * 360.0f));
        // The three move curves give the local position itself, not an offset from the pose saved
        // in PlayFailAnimation.
        transform().SetLocalPosition(
            {failAnimationMoveX.Evaluate(t), failAnimationMoveY.Evaluate(t), failAnimationMoveZ.Evaluate(t)});
        return;
    }
    if (timeScale < 0.001f || !_isAnimating) {
        return;
    }
    const float duration = Duration();
    if (_animTimer > duration) {
        return;
    }
    _animTimer += timeScale * dt;
    // A zero duration counts as already complete, which avoids the division.
    const float x = duration > 0.0f ? _animTimer / duration : 1.0f;
    const float s = _isSupplying ? _scaleCurve.Evaluate(x) : _scaleCurveStop.Evaluate(x);
    const float h = _isSupplying ? _HeightCurve.Evaluate(x) : _HeightCurveStop.Evaluate(x);
    const float amplitude = _isSupplying ? _startScaleVal : _stopScaleVal;
    // Only x and z change, so the nozzle gets thinner or wider but keeps its height. With the
    // default -0.15 and a curve value of 1, each of the two loses 0.15.
    transform().SetLocalScale({_defaultScale.x + amplitude * s, _defaultScale.y, _defaultScale.z + amplitude * s});
    transform().SetPosition({_defaulPos.x, _defaulPos.y + h * _heightVal, _defaulPos.z});
    // A time scale lasts for one stroke: finishing puts it back to 1 for the next.
    if (_animTimer > duration) {
        _isAnimating = false;
        timeScale = 1.0f;
    }
}

void SupplyAnimation::ForcedDownAndStop() {
    // A frozen time scale would make UpdateSelf return before it reaches the end pose.
    timeScale = 1.0f;
    Restart(true);
    UpdateSelf(_animTime);
    // The step above brings the timer exactly to the duration (0.4 of 0.4), and Ready() needs it
    // to be greater. The maximum makes Ready() true although no further Update will advance the
    // timer.
    _animTimer = std::numeric_limits<float>::max();
    SetEnabled(false);
}

void SupplyAnimation::PlayFailAnimation() {
    rotationBeforeFail = transform().localRotation();
    positionBeforeFail = transform().localPosition();
    failAnimationTimer = 0.0f;
}

void SupplyAnimation::StopFailAnimation() {
    if (failAnimationTimer < 0.0f) {
        return;
    }
    failAnimationTimer = -1.0f;
    transform().SetLocalRotation(rotationBeforeFail);
    transform().SetLocalPosition(positionBeforeFail);
}

Engine::Transform* Valve::Rig() const {
    Engine::Transform* parent = transform().parent();
    return parent != nullptr ? parent : &transform();
}

Engine::Vector3 Valve::SpawnPos() const {
    return creamCreator ? creamCreator->transform().position() : transform().position();
}

Engine::Ref<ValveAsset> Valve::PlaceSkin(const Engine::Ref<ValveAsset>& original) const {
    if (!original) {
        return {};
    }
    Engine::Transform* parent = _supplyAnimation ? &_supplyAnimation->transform() : &transform();
    return Engine::Instantiate(original, parent, false);
}

void Valve::Init(Engine::Ref<Conveyor> conveyor, const std::string& valveNameOverride,
                 CreamCollisionCallback onCreamCollision) {
    _conveyor = std::move(conveyor);
    if (creamCreator) {
        creamCreator->Init(_conveyor, std::move(onCreamCollision));
    }
    // Offset from the spawn point to the rig. Adding it to a target point puts the spawn point,
    // not the rig's origin, on that target.
    _deltaPosForAnimation = Rig()->position() - SpawnPos();
    std::string name = valveNameOverride;
    // The name is chosen in order: the override, the equipped valve, then "v0".
    if (name.empty()) {
        const Inventory* inventory = GameplayEnv::TheInventory();
        name = inventory && inventory->ValveName() ? *inventory->ValveName() : std::string("v0");
    }
    const ContentManager* content = GameplayEnv::Content();
    if (content != nullptr) {
        asset = PlaceSkin(content->LoadContentAsset<ValveAsset>(ContentAsset::AssetType::Valve, name));
    }
}

void Valve::Supply(bool isOn, bool impressivePushing) {
    if (creamCreator) {
        if (isOn) {
            // Ready() alone is not enough, as it is also true after a finished release stroke.
            // isSupplying still holds the state of the previous call here, so the call that begins
            // a press never starts cream.
            if (_supplyAnimation && _supplyAnimation->Ready() && isSupplying) {
                creamCreator->Turn(true, impressivePushing);
                if (OptionsPanel::IsVibroEnabled()) {
                    MakeHaptic();
                }
            }
        } else {
            // While the strand is too short the whole release is put off: isSupplying stays true
            // and the nozzle stays down. The caller has to keep asking for off until it is
            // accepted.
            if (!creamCreator->CanTurnedOff()) {
                return;
            }
            creamCreator->Turn(false, impressivePushing);
        }
    }
    if (isSupplying == isOn) {
        return;
    }
    isSupplying = isOn;
    if (_supplyAnimation && _supplyAnimation->IsSupplyingDirection() != isOn) {
        _supplyAnimation->Restart(isOn);
    }
    TurnParticles(isOn);
}

bool Valve::IsSupplyingInProcess() const { return isSupplying && _supplyAnimation && _supplyAnimation->Ready(); }

void Valve::TurnParticles(bool isOn) {
    if (GameplayEnv::EffectsEnabled() && particles) {
        particles->SetActive(isOn);
    }
}

void Valve::MakeHaptic() {
    // Plays on every third call, so the pulse rate follows how often Supply runs while cream
    // flows.
    if (++haptic_period_counter >= HAPTIC_PERIOD_ANDROID) {
        haptic_period_counter = 0;
        Engine::Haptics::Play(Engine::HapticType::Selection);
    }
}

float Valve::GetPushingHeight() const { return _supplyAnimation ? _supplyAnimation->GetPushingHeight() : 0.0f; }

void Valve::ForcedDownAndStop() {
    if (_supplyAnimation) {
        _supplyAnimation->ForcedDownAndStop();
    }
}

void Valve::SetSupplyAnimationTimeScale(float value) {
    if (_supplyAnimation) {
        _supplyAnimation->SetTimeScale(value);
    }
}

void Valve::UpdateSkin(const Engine::Ref<ValveAsset>& skin) {
    // Keeps hold of the old skin, since asset is overwritten before the old object is destroyed.
    // An empty skin still removes the old one.
    Engine::Ref<ValveAsset> previous = asset;
    asset = PlaceSkin(skin);
    if (previous) {
        Engine::Destroy(previous->gameObject());
    }
}

void Valve::SetUnderstudySkin(const Engine::Ref<ValveAsset>& skin) {
    understudyValveAsset = PlaceSkin(skin);
    if (understudyValveAsset) {
        understudyValveAsset->gameObject().SetActive(false);
    }
}

void Valve::SwapToUnderstudySkin() {
    if (!understudyValveAsset) {
        return;
    }
    Engine::Ref<ValveAsset> previous = asset;
    asset = understudyValveAsset;
    // Emptying the slot makes a second swap a no-op; otherwise it would destroy the skin now in
    // use.
    understudyValveAsset = {};
    asset->gameObject().SetActive(true);
    if (previous) {
        Engine::Destroy(previous->gameObject());
    }
}

void Valve::Animate() {
    Supply(false, false);
    // The shape waits until the valve has finished its approach, and is not started again while it
    // is animating.
    if (_startDistance > 0.0f || !_animatedShape || _animatedShape->IsAnimating()) {
        return;
    }
    _animatedShape->Animate();
}

void Valve::Update() {
    Engine::Transform* rig = Rig();
    if (_startDistance > 0.0f) {
        // The approach is measured in conveyor travel, so a faster belt shortens it. With
        // _startDistance 2 and _distance 0.5 the ratio is 0.25, a quarter of the way from
        // _startYPos to the target height. A new approach needs _distance and _startYPos set as
        // well.
        _distance += Engine::Time::deltaTime() * (_conveyor ? _conveyor->Speed : 1.0f);
        const float ratio = Engine::Mathf::Clamp01(_distance / _startDistance);
        const float targetY =
            _animatedShape && _animatedShape->CreamSpawnPoint
                ? _animatedShape->CreamSpawnPoint->position().y + _deltaPosForAnimation.y
                : _startYPos;
        Engine::Vector3 position = rig->position();
        position.y = Engine::Mathf::Lerp(_startYPos, targetY, ratio);
        rig->SetPosition(position);
        if (ratio >= 1.0f) {
            // Zero ends the approach: from the next frame the rig follows the spawn point on all
            // axes, and Animate may start the shape.
            _startDistance = 0.0f;
        }
    } else if (_animatedShape && _animatedShape->CreamSpawnPoint) {
        rig->SetPosition(_animatedShape->CreamSpawnPoint->position() + _deltaPosForAnimation);
    }
}
