/*
 * Moves, turns and scales objects over time, mostly by evaluating curves. Three ways of keeping
 * time are used: a stored UTC start for the curve scale and the shine, summed frame times for the
 * bounced text, the moves, the curve rotation and the clock spinner, and the time since startup
 * for the floating and bouncing loops. Poses are computed from a saved start or resting value
 * where one exists, so errors do not build up. Animations with an end take it from the last key of
 * their curves.
 */
#include "shell/animation/TimedAnimations.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/math/Quaternion.h"
#include "engine/resources/Instantiate.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Objects.h"

namespace {

float SecondsSince(const Engine::DateTime& start) {
    return static_cast<float>((Engine::Clock::UtcNow() - start).TotalSeconds());
}

// A missing curve yields 1, which leaves that axis at its normal size.
float EvaluateOrOne(const std::optional<Engine::AnimationCurve>& curve, float time) {
    return curve ? curve->Evaluate(time) : 1.0f;
}

float LengthOrZero(const std::optional<Engine::AnimationCurve>& curve) {
    return curve ? CurveLength(*curve) : 0.0f;
}

}  // namespace

// The time of the last key, so keys at 0, 0.5 and 2 give 2; the check avoids calling back() on an
// empty list.
float CurveLength(const Engine::AnimationCurve& curve) {
    return curve.keys().empty() ? 0.0f : curve.keys().back().time;
}

void CurveAnimatedScale::Awake() {
    startTime = Engine::Clock::UtcNow();
}

void CurveAnimatedScale::Play() {
    gameObject().SetActive(true);
    // Set after the activation, so the animation restarts from zero even if activating the object
    // ran Awake.
    startTime = Engine::Clock::UtcNow();
    // The longest curve decides: ends at 0.3 and 0.5 with no third curve give 0.5. With no curves
    // at all the result is 0, and ApplyFrame deactivates the object straight away.
    maxLifetime = std::max({LengthOrZero(ScaleXCurve), LengthOrZero(ScaleYCurve), LengthOrZero(ScaleZCurve)});
    ApplyFrame();
}

void CurveAnimatedScale::Update() {
    ApplyFrame();
}

void CurveAnimatedScale::ApplyFrame() {
    const float elapsed = SecondsSince(startTime);
    transform().SetLocalScale({EvaluateOrOne(ScaleXCurve, elapsed), EvaluateOrOne(ScaleYCurve, elapsed),
                               EvaluateOrOne(ScaleZCurve, elapsed)});
    if (elapsed >= maxLifetime) {
        gameObject().SetActive(false);
    }
}

Engine::Ref<ShineAnimation> ShineAnimation::AddTo(const Engine::Ref<ShineAnimation>& shineTemplate,
                                                  Engine::Transform& parent) {
    const Engine::Ref<ShineAnimation> shine = Engine::Instantiate(shineTemplate, &parent);
    // Instantiate may return nothing, in which case the caller gets an empty reference.
    if (!shine) {
        return {};
    }
    Engine::Transform& pose = shine->transform();
    // The copy's own pose is reset, so the shine sits exactly on its parent whatever pose the
    // template had.
    pose.SetLocalPosition(Engine::Vector3::zero());
    pose.SetLocalScale(Engine::Vector3::one());
    pose.SetLocalRotation(Engine::Quaternion::identity());
    shine->Init();
    return shine;
}

void ShineAnimation::Init() {
    startTime = Engine::Clock::UtcNow();
    finishingTime = std::max(CurveLength(rotationCurve), CurveLength(scaleCurve));
    // Applies the first frame now, so the sprite does not show its template pose until the next
    // update.
    ApplyFrame();
}

void ShineAnimation::Update() {
    ApplyFrame();
}

void ShineAnimation::ApplyFrame() {
    const float elapsed = SecondsSince(startTime);
    if (shineSprite) {
        shineSprite->SetLocalScale(Engine::Vector3::one() * scaleCurve.Evaluate(elapsed));
        // The curve counts whole turns: 0.25 becomes 90 degrees about z.
        shineSprite->SetLocalRotation(
            Engine::Quaternion::Euler(0.0f, 0.0f, rotationCurve.Evaluate(elapsed) * 360.0f));
    }
    if (elapsed >= finishingTime) {
        Engine::Destroy(*this);
    }
}

void BouncedText::Awake() {
    // Must be taken before Update first changes the scale, as each later frame multiplies this
    // value.
    defScale = transform().localScale();
}

void BouncedText::SetWithBounce(const std::string& text) {
    gameObject().SetActive(true);
    for (const Engine::Ref<Engine::Text>& label : labels) {
        if (label) {
            label->SetText(text);
        }
    }
    // Rewinds the curve, so a new text during a bounce starts it over.
    boucingTimer = 0.0f;
}

void BouncedText::Update() {
    // Only the height bounces: a resting y of 2 and a curve value of 1.2 give 2.4. The timer
    // advances afterwards, so the first frame shows the curve at 0.
    transform().SetLocalScale({defScale.x, defScale.y * animationCurve.Evaluate(boucingTimer), defScale.z});
    boucingTimer += Engine::Time::deltaTime();
}

Engine::Ref<MovingAnimation> MovingAnimation::AddTo(Engine::GameObject& go,
                                                    const Engine::AnimationCurve& animationCurve,
                                                    Engine::Vector3 targetPosition,
                                                    Engine::Action<> onFinish) {
    const Engine::Ref<MovingAnimation> move = go.AddComponent<MovingAnimation>();
    if (!move) {
        return {};
    }
    // World position, matching the SetPosition call in Update; the target must be given in world
    // space too.
    move->startPosition = go.transform().position();
    move->endPosition = targetPosition;
    move->animationCurve = animationCurve;
    move->time = 0.0f;
    move->finishingTime = CurveLength(animationCurve);
    move->onFinish = std::move(onFinish);
    return move;
}

void MovingAnimation::Update() {
    time += Engine::Time::deltaTime();
    const float a = animationCurve.Evaluate(time);
    // The curve value is the share of the way covered and is not clamped: from x 10 to x 20, a
    // value of 0.5 gives 15 and 1.1 overshoots to 21.
    transform().SetPosition(startPosition * (1.0f - a) + endPosition * a);
    if (time >= finishingTime) {
        // Called after the last position is set, so the callback finds the object where the curve
        // ends.
        onFinish();
        Engine::Destroy(*this);
    }
}

Engine::Ref<RotationAnimation> RotationAnimation::AddTo(Engine::GameObject& go,
                                                        const Engine::AnimationCurve& animationCurve) {
    const Engine::Ref<RotationAnimation> rotation = go.AddComponent<RotationAnimation>();
    if (!rotation) {
        return {};
    }
    rotation->startRotation = go.transform().eulerAngles();
    rotation->animationCurve = animationCurve;
    rotation->time = 0.0f;
    return rotation;
}

void RotationAnimation::Update() {
    time += Engine::Time::deltaTime();
    // The curve adds turns about y to the start angle, 0.5 being 180 degrees, while x and z stay
    // fixed. There is no end check, so the component keeps applying the curve.
    transform().SetRotation(Engine::Quaternion::Euler(
        startRotation.x, startRotation.y + animationCurve.Evaluate(time) * 360.0f, startRotation.z));
}

void RotationAnimationAuto::Update() {
    transform().Rotate(axis, speed, Engine::Space::Self);
}

void FloatingAnimationAuto::Start() {
    defPosition = transform().localPosition();
}

void FloatingAnimationAuto::Update() {
    const float t = Engine::Time::realtimeSinceStartup();
    // Swings around the resting position: an amplitude of 5 moves it between 5 below and 5 above.
    // Objects with equal settings move in step unless their time offsets differ.
    transform().SetLocalPosition(defPosition +
                                 Engine::Vector3::up() * (amplitude * std::sin(t * speed + timeOffset)));
}

void CommonBouncing::Awake() {
    initialScale = transform().localScale();
}

void CommonBouncing::Update() {
    const float t = Engine::Time::realtimeSinceStartup();
    // With an offset of 1 and an amplitude of 0.1 the factor runs between 0.9 and 1.1 of the
    // initial width.
    const float width =
        WidthAmplitudeOffset + WidthAmplitude * std::cos(t * WidthFrequency + WidthTimeOffset);
    const float height =
        HeightAmplitudeOffset + HeightAmplitude * std::cos(t * HeightFrequency + HeightTimeOffset);
    transform().SetLocalScale({width * initialScale.x, height * initialScale.y, initialScale.z});
}

void ClocksSpinner::Update() {
    const float deltaTime = Engine::Time::deltaTime();
    onStartDelay -= deltaTime;
    if (onStartDelay > 0.0f) {
        return;
    }
    time += deltaTime * speed;
    const float length = CurveLength(curve);
    if (time > length) {
        // Subtracting the length keeps the remainder: with a length of 2, a time of 2.1 goes on at
        // 0.1.
        time -= length;
        // Switches between 0 and 1, adding half a turn on every second pass.
        rotations = 1.0f - rotations;
    }
    // For a curve from 0 to 1 the passes join up: the first ends at 180 degrees, where the second
    // begins, and that one ends at 360, which equals 0.
    transform().SetRotation(
        Engine::Quaternion::Euler(0.0f, 0.0f, (curve.Evaluate(time) + rotations) * 180.0f));
}
