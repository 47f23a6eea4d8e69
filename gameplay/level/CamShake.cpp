/*
 * Offsets the object by a random vector each frame around a remembered position, within a radius
 * that shrinks to zero over the shake.
 */
#include "gameplay/level/CamShake.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

void CamShake::Play(float duration) {
    // Without a length the shake would end at once, leaving the camera where the last step put it.
    if (!(duration > 0.0f)) {
        return;
    }
    if (_duration <= 0.0f) {
        originalPos = transform().localPosition();
    }
    _duration = duration;
    _currentAmplitude = Amplitude;
    // Amplitude lost per second: 0.3 over 0.5 seconds gives 0.6, so halfway through 0.15 is left.
    _damping = Amplitude / duration;
}

void CamShake::Update() {
    if (_duration <= 0.0f) {
        return;
    }
    const float deltaTime = Engine::Time::deltaTime();
    _currentAmplitude = Engine::Mathf::Max(0.0f, _currentAmplitude - deltaTime * _damping);
    const Engine::RandomPoint3 offset = Engine::Random::insideUnitSphere();
    transform().SetLocalPosition(originalPos + Engine::Vector3(offset.x, offset.y, offset.z) * _currentAmplitude);
    _duration -= deltaTime;
    // The last step drops the random offset, so the object ends on the stored position.
    if (_duration <= 0.0f) {
        transform().SetLocalPosition(originalPos);
    }
}
