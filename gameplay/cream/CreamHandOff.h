#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "gameplay/cream/CreamParticle.h"
#include "shell/content/Shape.h"

class Conveyor;

// Routes the first contact of each cream ring: cream that falls on the visible belt (a "tape" collider
// right of x -2) is lost; cream on a collider of a shape is scored by the conveyor. One contact may be
// both. The level's controller hands Callback() to the valve and adds its own reactions to the events.
class CreamHandOff {
public:
    static constexpr float kLostCreamMinX = -2.0f;

    explicit CreamHandOff(Engine::Ref<Conveyor> conveyor) : conveyor_(std::move(conveyor)) {}

    void Handle(const Engine::Ref<Engine::Collider>& collider, CreamParticle& part, Engine::Vector3 point);
    // Handle bound to this object, which must outlive the cream it is given to.
    CreamCollisionCallback Callback() { return CreamCollisionCallback::Bind(this, &CreamHandOff::Handle); }

    Engine::Event<> OnCreamLost;
    Engine::Event<const Engine::Ref<Shape>&, Engine::Vector3> OnShapeHit;

private:
    Engine::Ref<Conveyor> conveyor_;
};
