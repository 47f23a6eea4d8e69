#include "framework/extensions/SceneObjectExtension.h"

namespace Modules::General {

void SceneObjectExtension::SetLayerRecursively(GameObject* go, int32_t newLayer) {
    if (ObjectExtension::IsNull(go)) {
        return;
    }
    go->SetLayer(newLayer);
    const Engine::Transform& transform = go->transform();
    for (int32_t i = 0; i < transform.childCount(); ++i) {
        SetLayerRecursively(&transform.GetChild(i)->gameObject(), newLayer);
    }
}

const Engine::GameObject* SceneObjectExtension::ParentOf(const GameObject* go) {
    if (ObjectExtension::IsNull(go)) {
        return nullptr;
    }
    const Engine::Transform* parent = go->transform().parent();
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

}  // namespace Modules::General
