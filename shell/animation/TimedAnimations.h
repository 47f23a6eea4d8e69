#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

// The time of a curve's last key: how long it runs (0 without keys).
[[nodiscard]] float CurveLength(const Engine::AnimationCurve& curve);

// Scales its object by three curves over wall-clock time, so it runs on while the game is paused; after
// Play, the object is deactivated once the longest curve has run out. A missing curve keeps its axis at 1.
class CurveAnimatedScale : public Engine::Behaviour {
public:
    // Activates the object, restarts the clock and shows the first frame at once.
    void Play();

    std::optional<Engine::AnimationCurve> ScaleXCurve;
    std::optional<Engine::AnimationCurve> ScaleYCurve;
    std::optional<Engine::AnimationCurve> ScaleZCurve;
    float maxLifetime = std::numeric_limits<float>::max();
    Engine::DateTime startTime;

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplyFrame();
};

// A shine that turns and scales its sprite by two curves over wall-clock time, then removes itself,
// leaving the sprite in its last pose.
class ShineAnimation : public Engine::Behaviour {
public:
    // A copy of the template's object under parent (local pose reset), started at once.
    static Engine::Ref<ShineAnimation> AddTo(const Engine::Ref<ShineAnimation>& shineTemplate,
                                             Engine::Transform& parent);
    // Restarts the clock and shows the first frame at once.
    void Init();

    Engine::AnimationCurve rotationCurve;
    Engine::AnimationCurve scaleCurve;
    Engine::Ref<Engine::Transform> shineSprite;
    Engine::DateTime startTime;
    float finishingTime = 0.0f;

protected:
    void Update() override;

private:
    void ApplyFrame();
};

// Squashes its labels' object vertically by a curve over game time after each new text.
class BouncedText : public Engine::Behaviour {
public:
    // Shows the object with the text on every label and restarts the bounce.
    void SetWithBounce(const std::string& text);

    std::vector<Engine::Ref<Engine::Text>> labels;
    Engine::AnimationCurve animationCurve;
    Engine::Vector3 defScale = Engine::Vector3::one();
    float boucingTimer = 0.0f;

protected:
    void Awake() override;
    void Update() override;
};

// Moves its object from a start to an end world position along a curve over game time, then runs onFinish
// and removes itself.
class MovingAnimation : public Engine::Behaviour {
public:
    // Starts a move of go from where it is to targetPosition.
    static Engine::Ref<MovingAnimation> AddTo(Engine::GameObject& go,
                                              const Engine::AnimationCurve& animationCurve,
                                              Engine::Vector3 targetPosition, Engine::Action<> onFinish);

    Engine::Vector3 startPosition;
    Engine::Vector3 endPosition;
    Engine::AnimationCurve animationCurve;
    float time = 0.0f;
    float finishingTime = 0.0f;
    Engine::Action<> onFinish;

protected:
    void Update() override;
};

// Turns its object about the world up axis by a curve (1 = a full turn) over game time.
class RotationAnimation : public Engine::Behaviour {
public:
    static Engine::Ref<RotationAnimation> AddTo(Engine::GameObject& go,
                                                const Engine::AnimationCurve& animationCurve);

    Engine::Vector3 startRotation;
    Engine::AnimationCurve animationCurve;
    float time = 0.0f;

protected:
    void Update() override;
};

// Turns its object by `speed` degrees about `axis` (its own axes) every frame.
class RotationAnimationAuto : public Engine::Behaviour {
public:
    float speed = 0.0f;
    Engine::Vector3 axis;

protected:
    void Update() override;
};

// Bobs its object up and down on a sine of real time.
class FloatingAnimationAuto : public Engine::Behaviour {
public:
    float speed = 0.0f;
    float amplitude = 0.0f;
    float timeOffset = 0.0f;
    Engine::Vector3 defPosition;

protected:
    void Start() override;
    void Update() override;
};

// Breathes its object's width and height on cosines of real time.
class CommonBouncing : public Engine::Behaviour {
public:
    float WidthAmplitude = 0.0f;
    float WidthAmplitudeOffset = 1.0f;
    float WidthFrequency = 0.0f;
    float WidthTimeOffset = 0.0f;
    float HeightAmplitude = 0.0f;
    float HeightAmplitudeOffset = 1.0f;
    float HeightFrequency = 0.0f;
    float HeightTimeOffset = 0.0f;
    Engine::Vector3 initialScale = Engine::Vector3::one();

protected:
    void Awake() override;
    void Update() override;
};

// A clock hand: after a start delay it sweeps half turns along a curve over game time, each pass
// continuing where the previous one ended.
class ClocksSpinner : public Engine::Behaviour {
public:
    Engine::AnimationCurve curve;
    float speed = 0.0f;
    float onStartDelay = 0.0f;
    float time = 0.0f;
    float rotations = 0.0f;

protected:
    void Update() override;
};
