/*
 * Looks the handle up in the runtime's scene records anew on each query, so a Scene stays a plain
 * number that may outlive its scene, and no record pointer is kept between calls.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneInternals.h"

namespace Engine {

using Detail::SceneInternals;

bool Scene::isLoaded() const {
    return SceneInternals::FindScene(handle_) != nullptr;
}

std::string Scene::name() const {
    const Detail::SceneRecord* record = SceneInternals::FindScene(handle_);
    return record != nullptr ? record->name : std::string();
}

int32_t Scene::rootCount() const {
    const Detail::SceneRecord* record = SceneInternals::FindScene(handle_);
    return record != nullptr ? static_cast<int32_t>(record->roots.size()) : 0;
}

std::vector<Ref<GameObject>> Scene::GetRootGameObjects() const {
    // The list is a copy, so the caller can walk it while roots are added or removed.
    std::vector<Ref<GameObject>> roots;
    if (const Detail::SceneRecord* record = SceneInternals::FindScene(handle_)) {
        roots.reserve(record->roots.size());
        for (const auto& root : record->roots) {
            roots.emplace_back(root);
        }
    }
    return roots;
}

}  // namespace Engine
