#pragma once

#include <concepts>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Vorn {

class TemplateTools {
public:
    TemplateTools() = delete;

    // A copy of the component's template under parent (keeping its world scale), with no local rotation,
    // at the local position given (zero when none).
    template <class T>
    requires std::derived_from<T, Engine::Component>
    static Engine::Ref<T> Instantiate(Engine::Transform& parent, const Engine::Ref<T>& original,
                                      std::optional<Engine::Vector3> position = std::nullopt) {
        Engine::Ref<T> copy = Engine::Instantiate(original);
        if (!copy) {
            return copy;
        }
        Engine::Transform& transform = copy->transform();
        transform.SetParent(&parent, true);
        transform.SetLocalRotation(Engine::Quaternion::identity());
        transform.SetLocalPosition(position.value_or(Engine::Vector3::zero()));
        return copy;
    }
};

}  // namespace Vorn
