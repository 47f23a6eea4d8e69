/*
 * Turns one cream contact into a lost-cream event, a shape hit, or both.
 */
#include "gameplay/cream/CreamHandOff.h"

#include "engine/scene/Transform.h"
#include "gameplay/belt/Conveyor.h"

void CreamHandOff::Handle(const Engine::Ref<Engine::Collider>& collider, CreamParticle&, Engine::Vector3 point) {
    if (!collider) {
        return;
    }
    // Tests the collider's own position, not the contact point.
    if (collider->CompareTag("tape") && collider->transform().position().x > kLostCreamMinX) {
        OnCreamLost.Invoke();
    }
    if (Engine::Ref<Shape> shape = collider->GetComponentInParent<Shape>(true)) {
        // The conveyor scores before listeners hear of the hit.
        if (conveyor_) {
            conveyor_->OnShapeCollidedByCream(*shape, point);
        }
        OnShapeHit.Invoke(shape, point);
    }
}
