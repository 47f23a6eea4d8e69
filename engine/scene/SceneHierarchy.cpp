/*
 * Keeps the ownership tree of the scenes: a record holds the owning pointers of its top-level
 * objects, and each object holds those of its children. Link and Unlink move an object between
 * these lists, and the pointer Unlink returns keeps the subtree alive until it is linked again or
 * put in the graveyard. CollectGarbage empties the graveyard once no hook, routine step or frame
 * is running. Subtree walks go parent first, an order that waking and destruction build on.
 */
#include "engine/scene/SceneInternals.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/scene/RectTransform.h"

// The scene records and the tree of objects in them: linking, unlinking, walking and the collection of
// destroyed objects.

namespace Engine::Detail {

// --- SceneInternals: hierarchy ---

SceneRecord* SceneInternals::FindScene(int32_t handle) {
    for (const auto& record : State().scenes) {
        if (record->handle == handle) {
            return record.get();
        }
    }
    return nullptr;
}

SceneRecord& SceneInternals::RequireScene(int32_t handle) {
    SceneRecord* record = FindScene(handle);
    if (record == nullptr) {
        throw InvalidOperationException("The scene " + std::to_string(handle) + " is not loaded.");
    }
    return *record;
}

std::shared_ptr<GameObject> SceneInternals::NewObject(std::string name, int32_t scene, bool dormant) {
    auto object = std::make_shared<GameObject>(GameObject::Key{}, std::move(name));
    object->dormant_ = dormant;
    // True from the start because the object begins at top level, where no ancestor can make it
    // inactive.
    object->activeInHierarchy_ = true;
    Link(object, nullptr, scene);
    return object;
}

void SceneInternals::Link(const std::shared_ptr<GameObject>& object, GameObject* parent, int32_t scene) {
    NoteHierarchyChange();
    if (parent != nullptr) {
        parent->children_.push_back(object);
        object->parent_ = parent;
        // The parent's scene decides here; the `scene` argument counts only for a top-level
        // object.
        SetSceneOfSubtree(*object, parent->scene_);
    } else {
        RequireScene(scene).roots.push_back(object);
        SetSceneOfSubtree(*object, scene);
    }
}

std::shared_ptr<GameObject> SceneInternals::Unlink(GameObject& object) {
    NoteHierarchyChange();
    // Looked up while parent_ is still set, since that field chooses the list. The object must be
    // linked, because the search result is used directly.
    auto& siblings = Siblings(object);
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [&object](const auto& each) { return each.get() == &object; });
    // Moved out before the erase, so that the list does not drop what may be the last owner while
    // `object` is still in use.
    std::shared_ptr<GameObject> owner = std::move(*found);
    siblings.erase(found);
    object.parent_ = nullptr;
    return owner;
}

std::vector<std::shared_ptr<GameObject>>& SceneInternals::Siblings(const GameObject& object) {
    return object.parent_ != nullptr ? object.parent_->children_ : RequireScene(object.scene_).roots;
}

void SceneInternals::SetSceneOfSubtree(GameObject& object, int32_t scene) {
    // A subtree shares one scene, so a match at its top means that everything below matches too.
    if (object.scene_ == scene) {
        return;
    }
    object.scene_ = scene;
    for (const auto& child : object.children_) {
        SetSceneOfSubtree(*child, scene);
    }
}

void SceneInternals::ForEachInSubtree(GameObject& object, std::vector<std::shared_ptr<GameObject>>& out) {
    out.push_back(SharedOf(object));
    for (const auto& child : object.children_) {
        ForEachInSubtree(*child, out);
    }
}

void SceneInternals::CollectGarbage() {
    SceneState& state = State();
    if (state.dispatchDepth != 0 || state.inFrame) {
        return;
    }
    // Freeing may free more (a routine frame holding the last pointer to an object).
    while (!state.graveyard.empty()) {
        // Taken into a local first, so that destructors adding to the graveyard do not touch the
        // list being released.
        auto dead = std::move(state.graveyard);
        state.graveyard.clear();
    }
}

void SceneInternals::RelayoutScreenRoots() {
    SceneState& state = State();
    if (state.screenWidth == Screen::width() && state.screenHeight == Screen::height()) {
        return;
    }
    state.screenWidth = Screen::width();
    state.screenHeight = Screen::height();
    for (const auto& record : state.scenes) {
        for (const auto& root : record->roots) {
            if (auto* rect = dynamic_cast<RectTransform*>(root->transform_)) {
                rect->ApplyLayout();
            }
        }
    }
}

bool SceneInternals::VisitTree(GameObject& object, bool includeInactive,
                               const std::function<bool(GameObject&)>& visit) {
    if (object.dormant_ || object.destroying_ || (!includeInactive && !object.activeInHierarchy_)) {
        // False means "carry on", so a skipped object does not end the walk over its siblings;
        // true ends it at every level.
        return false;
    }
    if (visit(object)) {
        return true;
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        if (VisitTree(*object.children_[i], includeInactive, visit)) {
            return true;
        }
    }
    return false;
}

}  // namespace Engine::Detail
