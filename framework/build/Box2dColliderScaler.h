#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"

namespace Modules::General {

// Keeps a 2D box collider the size of a layout rectangle, centred on the rectangle's centre in its local
// space. The engine reports no rectangle changes, so the scaler checks the size after every frame's updates.
class Box2dColliderScaler : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RectTransform> rootTransform;
    Engine::Ref<Engine::BoxCollider2D> rootCollider;

    // Fills the unset references from the object's own components, then applies.
    void Reset();
    // Gives the collider the rectangle's size and centre when both are set.
    void Apply();

protected:
    void LateUpdate() override;

private:
    Engine::Vector2 appliedSize_{-1.0f, -1.0f};
};

}  // namespace Modules::General
