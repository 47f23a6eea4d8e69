#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

// Shakes the camera around its rest position for a while, the amplitude dying away linearly, then puts it
// back exactly where it was.
class CamShake : public Engine::Behaviour {
public:
    // Starts a shake of `duration` seconds at full amplitude. During a running shake the rest position of
    // that shake is kept, so shakes never drift the camera. A shake of no length is ignored.
    void Play(float duration);

    bool IsShaking() const { return _duration > 0.0f; }
    Engine::Vector3 OriginalPos() const { return originalPos; }

    float Amplitude = 0.3f;

protected:
    void Update() override;

private:
    float _duration = 0.0f;
    float _currentAmplitude = 0.0f;
    float _damping = 0.0f;
    Engine::Vector3 originalPos;
};
