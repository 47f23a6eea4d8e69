#pragma once

#include "engine/core/Action.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

// One topping piece falling onto the cream: it waits while its timer is negative, then falls for a second
// with a quadratic ease-in, turning from one random pose to its target pose, and reports its landing point
// once, on the frame after it arrives.
class DelitiousSmallPiece : public Engine::Behaviour {
public:
    // Places the piece at fromPoint (local to its parent) with two random poses; a negative timer delays the
    // fall by that many seconds.
    void Init(Engine::Vector3 fromPoint, Engine::Vector3 toPoint, float timer,
              Engine::Action<Engine::Vector3> onFinish);
    // The pose the piece lands in, as Euler angles.
    void SetTargetRotation(Engine::Vector3 euler);

    bool Landed() const { return !onFinish; }

    Engine::Vector3 fromPoint;
    Engine::Vector3 toPoint;
    Engine::Quaternion fromRotation = Engine::Quaternion::identity();
    Engine::Quaternion toRotation = Engine::Quaternion::identity();
    float timer = 0.0f;

protected:
    void Update() override;

private:
    Engine::Action<Engine::Vector3> onFinish;
};
