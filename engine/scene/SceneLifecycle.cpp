/*
 * Turns the flags of objects and behaviours into hook calls. Activation, waking and destruction
 * all lead to Reconcile, which compares the wanted state of a behaviour with live_, updates the
 * live and pendingStart lists and sends the hook for the difference. Tick and Broadcast walk a
 * BehaviourList by index, which stays valid while hooks enable or disable behaviours because
 * removals leave null holes until the last open walk ends. Hooks run through Invoke, so a throwing
 * one is logged and the caller goes on, and objects removed by a hook outlive it.
 */
#include "engine/scene/SceneInternals.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/TypeNameHelper.h"

// The behaviours' hooks: the lists that hold them, when each hook runs, destruction and the logging of a
// failing hook.

namespace Engine::Detail {

// --- BehaviourList ---

void BehaviourList::Add(Behaviour& behaviour) {
    // The slot is the index about to be filled, so it is read before the push. The behaviour must
    // not be listed already, or its older entry could no longer be found through the slot.
    behaviour.*slot_ = static_cast<int32_t>(items_.size());
    items_.push_back(&behaviour);
}

void BehaviourList::Remove(Behaviour& behaviour) {
    const int32_t slot = behaviour.*slot_;
    // A negative slot means not listed, so removing twice does nothing. Reconcile relies on this
    // when it removes a behaviour from pendingStart without asking whether it is there.
    if (slot < 0) {
        return;
    }
    // Erasing would shift later entries under an open walk and make their slots wrong. Removing B
    // from [A, B, C] gives [A, null, C], and C keeps slot 2.
    items_[static_cast<size_t>(slot)] = nullptr;
    behaviour.*slot_ = -1;
    ++holes_;
}

void BehaviourList::Clear() {
    for (Behaviour* behaviour : items_) {
        if (behaviour != nullptr) {
            behaviour->*slot_ = -1;
        }
    }
    items_.clear();
    holes_ = 0;
}

void BehaviourList::BeginWalk() {
    // Only the outermost walk may compact; a nested one would move entries that the outer walk has
    // yet to reach.
    if (walks_ == 0) {
        Compact();
    }
    ++walks_;
}

void BehaviourList::EndWalk() {
    if (--walks_ == 0) {
        Compact();
    }
}

void BehaviourList::Compact() {
    if (holes_ == 0) {
        return;
    }
    size_t kept = 0;
    for (Behaviour* behaviour : items_) {
        if (behaviour != nullptr) {
            // Entries keep their order and get their new index: [A, null, C] becomes [A, C] with C
            // at slot 1. Writing in place works because `kept` never passes the reading position.
            behaviour->*slot_ = static_cast<int32_t>(kept);
            items_[kept++] = behaviour;
        }
    }
    items_.resize(kept);
    holes_ = 0;
}

// --- SceneInternals: lifecycle ---

void SceneInternals::Reconcile(Behaviour& behaviour) {
    GameObject* object = behaviour.owner_;
    if (object == nullptr || object->dormant_) {
        return;
    }
    if (!behaviour.awakened_) {
        if (!object->activeInHierarchy_ || object->destroying_ || behaviour.destroying_) {
            return;
        }
        // Set before the call, so that a Reconcile caused by Awake itself does not run it again.
        // An Awake that throws still counts as delivered.
        behaviour.awakened_ = true;
        Invoke(behaviour, "Awake", [&behaviour] { behaviour.Awake(); });
        // Awake may have destroyed its own component, which clears owner_; there is then nothing
        // left to enable. The flags below are read only now because Awake may have changed them as
        // well.
        if (behaviour.owner_ != object) {
            return;
        }
    }
    const bool wanted =
        object->activeInHierarchy_ && behaviour.enabled_ && !object->destroying_ && !behaviour.destroying_;
    if (wanted == behaviour.live_) {
        return;
    }
    SceneState& state = State();
    // Updated before the hook, so that a change made inside it is compared with the new state. A
    // behaviour that disables itself in OnEnable gets its OnDisable from the nested call.
    behaviour.live_ = wanted;
    if (wanted) {
        state.live.Add(behaviour);
        // Being disabled before Start takes a behaviour off this list, so enabling it again must
        // queue it again; the slot test prevents a second entry.
        if (!behaviour.started_ && behaviour.startSlot_ < 0) {
            state.pendingStart.Add(behaviour);
        }
        Invoke(behaviour, "OnEnable", [&behaviour] { behaviour.OnEnable(); });
    } else {
        state.live.Remove(behaviour);
        state.pendingStart.Remove(behaviour);
        ClearRoutinesOf(behaviour);
        Invoke(behaviour, "OnDisable", [&behaviour] { behaviour.OnDisable(); });
    }
}

void SceneInternals::Start(Behaviour& behaviour) {
    if (behaviour.live_ && !behaviour.started_) {
        // Set first, so Start is tried once even if it throws.
        behaviour.started_ = true;
        Invoke(behaviour, "Start", [&behaviour] { behaviour.Start(); });
    }
}

void SceneInternals::Tick(BehaviourList& list, void (Behaviour::*hook)(), const char* name) {
    list.BeginWalk();
    // Fixed before the loop: behaviours added by a hook land at or beyond this index and wait for
    // the next walk.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = list[i];
        if (behaviour != nullptr && behaviour->started_) {
            Invoke(*behaviour, name, [behaviour, hook] { (behaviour->*hook)(); });
        }
    }
    list.EndWalk();
}

void SceneInternals::Broadcast(const std::function<void(Behaviour&)>& send, const char* name) {
    BehaviourList& list = State().live;
    list.BeginWalk();
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        // Unlike Tick, this does not ask for started_, so a behaviour still waiting for its Start
        // is notified too.
        if (Behaviour* behaviour = list[i]) {
            Invoke(*behaviour, name, [behaviour, &send] { send(*behaviour); });
        }
    }
    list.EndWalk();
}

void SceneInternals::ReconcileObject(GameObject& object) {
    if (object.dormant_) {
        return;
    }
    // A copy, so that hooks may add or remove components meanwhile.
    const auto components = object.components_;
    for (const auto& component : components) {
        // An earlier hook may have removed this component. The copy keeps it alive, but its owner_
        // no longer matches.
        if (component->isBehaviour_ && component->owner_ == &object) {
            Reconcile(static_cast<Behaviour&>(*component));
        }
    }
}

void SceneInternals::UpdateActive(GameObject& object, bool parentActive,
                                  std::vector<std::shared_ptr<GameObject>>& changed) {
    const bool active = parentActive && object.activeSelf_;
    // With no change here, nothing below can change either. A child that is switched off itself
    // stays inactive when its parent is switched off, so its branch is left out.
    if (active == object.activeInHierarchy_) {
        return;
    }
    object.activeInHierarchy_ = active;
    changed.push_back(SharedOf(object));
    for (const auto& child : object.children_) {
        UpdateActive(*child, active, changed);
    }
}

void SceneInternals::RefreshActive(GameObject& object) {
    // All flags are updated before the first hook runs, so hooks see the whole subtree in its new
    // state. The shared pointers keep the objects valid if a hook removes them.
    std::vector<std::shared_ptr<GameObject>> changed;
    UpdateActive(object, object.parent_ == nullptr || object.parent_->activeInHierarchy_, changed);
    for (const auto& each : changed) {
        ReconcileObject(*each);
    }
}

void SceneInternals::Wake(const std::vector<std::shared_ptr<GameObject>>& roots) {
    std::vector<std::shared_ptr<GameObject>> objects;
    for (const auto& root : roots) {
        ForEachInSubtree(*root, objects);
    }
    for (const auto& object : objects) {
        object->dormant_ = false;
    }
    for (const auto& object : objects) {
        // A hook of an object earlier in the batch may have destroyed this one.
        if (!object->destroying_ && !object->IsDestroyed()) {
            ReconcileObject(*object);
        }
    }
}

void SceneInternals::DestroyNow(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        DestroyObjectNow(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*component);
    } else {
        object.MarkDestroyed();
    }
}

void SceneInternals::DestroyObjectNow(GameObject& object) {
    // Makes a repeated destroy harmless, including one called from a hook of the same subtree.
    if (object.destroying_ || object.IsDestroyed()) {
        return;
    }
    DispatchScope scope;
    std::vector<std::shared_ptr<GameObject>> subtree;
    ForEachInSubtree(object, subtree);
    // The whole subtree is marked before any hook. Reconcile then wants every behaviour off: live
    // ones get OnDisable, and those not yet awakened get no Awake.
    for (const auto& each : subtree) {
        each->destroying_ = true;
    }
    for (const auto& each : subtree) {
        ReconcileObject(*each);
    }
    for (const auto& each : subtree) {
        const auto components = each->components_;
        for (const auto& component : components) {
            if (component->isBehaviour_ && component->owner_ == each.get()) {
                RunOnDestroy(static_cast<Behaviour&>(*component));
            }
        }
    }
    // Only the top object is unlinked; its descendants stay attached and go to the graveyard with
    // it.
    std::shared_ptr<GameObject> owner = Unlink(object);
    for (const auto& each : subtree) {
        for (const auto& component : each->components_) {
            if (component->isBehaviour_) {
                // Reconcile stopped the routines before OnDisable ran; this stops those registered
                // since.
                ClearRoutinesOf(static_cast<Behaviour&>(*component));
            }
            component->MarkDestroyed();
        }
        each->scene_ = 0;
        each->MarkDestroyed();
    }
    State().graveyard.push_back(std::move(owner));
}

void SceneInternals::DestroyComponentNow(Component& component) {
    GameObject* object = component.owner_;
    // When the whole object is being destroyed, DestroyObjectNow deals with its components.
    if (object == nullptr || component.destroying_ || component.IsDestroyed() || object->destroying_) {
        return;
    }
    if (&component == static_cast<Component*>(object->transform_)) {
        Log::Error("Can't destroy Transform component of '" + object->name() +
                   "'. If you want to destroy the game object, please call 'Destroy' on the game object "
                   "instead. Destroying the transform component is not allowed.");
        return;
    }
    DispatchScope scope;
    component.destroying_ = true;
    if (component.isBehaviour_) {
        auto& behaviour = static_cast<Behaviour&>(component);
        Reconcile(behaviour);
        RunOnDestroy(behaviour);
        ClearRoutinesOf(behaviour);
    }
    auto& components = object->components_;
    // Searched for only after the hooks, which may have changed the component list.
    const auto found = std::find_if(components.begin(), components.end(),
                                    [&component](const auto& each) { return each.get() == &component; });
    if (found != components.end()) {
        // Parking the owner in the graveyard keeps `component` valid for the writes below.
        State().graveyard.push_back(std::move(*found));
        components.erase(found);
    }
    component.owner_ = nullptr;
    component.MarkDestroyed();
}

void SceneInternals::RunOnDestroy(Behaviour& behaviour) {
    // OnDestroy is paired with Awake: a behaviour that never awakened does not get it, and the
    // flag limits it to one run.
    if (behaviour.awakened_ && !behaviour.destroyHookRun_) {
        behaviour.destroyHookRun_ = true;
        Invoke(behaviour, "OnDestroy", [&behaviour] { behaviour.OnDestroy(); });
    }
}

void SceneInternals::LogHookError(const Object& source, std::string_view hook, std::string_view message) {
    const auto* component = dynamic_cast<const Component*>(&source);
    const std::string& name =
        component != nullptr && component->owner_ != nullptr ? component->owner_->name() : source.name();
    const std::string type = TypeNameHelper::GetTypeDisplayName(typeid(source));
    Log::Exception(
        "Exception in " + std::string(hook) + " of '" + name + "' (" + type + "): " + std::string(message),
        "at " + type + " " + std::string(hook) + " of '" + name + "'");
}

void SceneInternals::LogRoutineError(const RoutineRunner& runner, std::string_view message) {
    if (const Behaviour* owner = runner.owner()) {
        LogHookError(*owner, "a routine", message);
    } else {
        Log::Exception("Exception in an engine routine: " + std::string(message), "at an engine routine");
    }
}

void SceneInternals::ClearRoutinesOf(Behaviour& behaviour) {
    if (behaviour.routineCount_ == 0) {
        return;
    }
    SceneState& state = State();
    for (size_t i = 0; i < state.routines.size() && behaviour.routineCount_ > 0; ++i) {
        // The copy keeps the runner alive through Stop even if the list changes. The size is read
        // again on each pass for the same reason.
        const std::shared_ptr<RoutineRunner> runner = state.routines[i];
        if (runner->owner() == &behaviour) {
            runner->Stop();
        }
    }
}

}  // namespace Engine::Detail
