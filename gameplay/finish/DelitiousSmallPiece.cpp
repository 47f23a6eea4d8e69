/*
 * Moves a piece between two points and two poses on one clock, which Init starts and Update
 * advances. The completion action doubles as the running flag: without one, Update returns at once
 * and the piece stays put. SetTargetRotation has to come after Init, which draws a random target
 * pose and would overwrite it.
 */
#include "gameplay/finish/DelitiousSmallPiece.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

namespace {

Engine::Quaternion RandomRotation() {
    const float x = Engine::Random::Range(0.0f, 360.0f);
    const float y = Engine::Random::Range(0.0f, 360.0f);
    const float z = Engine::Random::Range(0.0f, 360.0f);
    return Engine::Quaternion::Euler(x, y, z);
}

}  // namespace

void DelitiousSmallPiece::Init(Engine::Vector3 from, Engine::Vector3 to, float startTimer,
                               Engine::Action<Engine::Vector3> finished) {
    fromPoint = from;
    toPoint = to;
    timer = startTimer;
    onFinish = std::move(finished);
    transform().SetLocalPosition(fromPoint);
    fromRotation = RandomRotation();
    toRotation = RandomRotation();
}

void DelitiousSmallPiece::SetTargetRotation(Engine::Vector3 euler) {
    toRotation = Engine::Quaternion::Euler(euler);
}

void DelitiousSmallPiece::Update() {
    if (!onFinish) {
        return;
    }
    // Holds the progress before this frame, so that arriving and reporting fall on different
    // frames: 0.98 plus 0.05 clamps to 1 while before is 0.98, and the next frame finds both at 1.
    const float before = Engine::Mathf::Clamp01(timer);
    timer += Engine::Time::deltaTime();
    const float clamped = Engine::Mathf::Clamp01(timer);
    const float progress = clamped * clamped;
    transform().SetLocalPosition(Engine::Vector3::Lerp(fromPoint, toPoint, progress));
    transform().SetRotation(Engine::Quaternion::Slerp(fromRotation, toRotation, progress));
    if (progress >= 1.0f && before >= progress) {
        // Cleared first: the action may start another fall of this piece.
        const Engine::Action<Engine::Vector3> finished = std::move(onFinish);
        onFinish = {};
        finished(toPoint);
    }
}
