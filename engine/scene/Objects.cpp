/*
 * Destroys objects later or at once, and moves top-level ones to the persistent scene. Destroy
 * only queues a target with its due time, while DestroyImmediate does the work before it returns.
 */
#include "engine/scene/Objects.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneInternals.h"

namespace Engine {

using Detail::SceneInternals;

void Destroy(Object* object, float delay) {
    if (object == nullptr || object->IsDestroyed()) {
        return;
    }
    std::weak_ptr<Object> target = object->weak_from_this();
    // Expired means that no shared_ptr owns the object, as with one on the stack.
    if (target.expired()) {
        Log::Error("Destroy: '" + object->name() + "' is not owned by the engine and cannot be destroyed.");
        return;
    }
    // A negative delay counts as zero; at 10 s a delay of 2.5 is due at 12.5. The weak pointer
    // keeps the queue from prolonging the target's life.
    Detail::State().destroyQueue.push_back(
        {std::move(target), Time::timeAsDouble() + static_cast<double>(std::max(delay, 0.0f))});
}

void DestroyImmediate(Object* object) {
    if (object == nullptr || object->IsDestroyed()) {
        return;
    }
    // Declared first so that the scope is still open while DestroyNow runs.
    Detail::DispatchScope scope;
    SceneInternals::DestroyNow(*object);
}

void DontDestroyOnLoad(Object* object) {
    GameObject* target = dynamic_cast<GameObject*>(object);
    if (auto* component = dynamic_cast<Component*>(object)) {
        target = &component->gameObject();
    }
    if (target == nullptr || target->IsDestroyed()) {
        return;
    }
    if (target->transform().parent() != nullptr) {
        Log::Warning(
            "DontDestroyOnLoad only works for root GameObjects or components on root GameObjects ('" +
            target->name() + "' is not one).");
        return;
    }
    SceneRuntime::MoveGameObjectToScene(RefTo(target), SceneRuntime::persistentScene());
}

}  // namespace Engine
