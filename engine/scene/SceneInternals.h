#pragma once

// Internals of the scene runtime, shared by its source files; not for use outside engine/scene.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineRunner.h"

namespace Engine::Detail {

enum class FramePhase { Idle, Start, Update, Routines, LateUpdate, EndOfFrame, Destroy };

struct SceneRecord {
    int32_t handle = 0;
    std::string name;
    std::vector<std::shared_ptr<GameObject>> roots;
};

struct DestroyRequest {
    std::weak_ptr<Object> target;
    double dueTime = 0.0;
};

// A list of behaviours whose entries are cleared in O(1) through the index each behaviour keeps, and
// compacted only when no walk over the list is under way.
class BehaviourList {
public:
    explicit BehaviourList(int32_t Behaviour::*slot) : slot_(slot) {}

    void Add(Behaviour& behaviour);
    void Remove(Behaviour& behaviour);
    size_t size() const { return items_.size(); }
    Behaviour* operator[](size_t index) const { return items_[index]; }
    void Clear();

    // While a walk is open, removals leave holes and additions go to the end.
    void BeginWalk();
    void EndWalk();

private:
    void Compact();

    int32_t Behaviour::*slot_;
    std::vector<Behaviour*> items_;
    size_t holes_ = 0;
    int32_t walks_ = 0;
};

struct SceneState {
    SceneState();
    ~SceneState();

    // Declared before the scenes, so that they outlive the objects whose destructors unlink from them.
    BehaviourList live{&Behaviour::liveSlot_};
    BehaviourList pendingStart{&Behaviour::startSlot_};
    std::vector<std::shared_ptr<RoutineRunner>> routines;
    std::vector<DestroyRequest> destroyQueue;
    std::vector<DestroyRequest> destroyWork;
    std::vector<std::shared_ptr<Object>> graveyard;
    int32_t dispatchDepth = 0;
    int32_t routineWalks = 0;
    bool inFrame = false;
    FramePhase phase = FramePhase::Idle;
    int64_t frame = 0;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    int32_t activeScene = 0;
    int32_t persistentScene = 0;
    int32_t nextSceneHandle = 1;
    std::vector<std::unique_ptr<SceneRecord>>
        scenes;  // loaded scenes in load order, the persistent one first
};

SceneState& State();

// Counts hooks and routine steps in progress; when the last one ends outside a frame, objects removed
// meanwhile are freed.
class DispatchScope {
public:
    DispatchScope() { ++State().dispatchDepth; }
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};

// The lifecycle machinery, a friend of the scene classes.
class SceneInternals {
public:
    // Brings a behaviour's delivered state (Awake, enabled) in line with its object and flags.
    static void Reconcile(Behaviour& behaviour);
    // Runs Start when the behaviour is still enabled and has not started.
    static void Start(Behaviour& behaviour);
    // Runs a per-frame hook on the started behaviours of the list present when the walk begins.
    static void Tick(BehaviourList& list, void (Behaviour::*hook)(), const char* name);
    // Sends a notification to every enabled behaviour on an active object.
    static void Broadcast(const std::function<void(Behaviour&)>& send, const char* name);
    static void RunOnDestroy(Behaviour& behaviour);
    // Recomputes activeInHierarchy below `object` (itself included) and reconciles those that changed.
    static void RefreshActive(GameObject& object);
    // Wakes a subtree of dormant objects (see SceneRuntime::AwakeLoaded).
    static void Wake(const std::vector<std::shared_ptr<GameObject>>& roots);

    static void DestroyNow(Object& object);
    static void DestroyObjectNow(GameObject& object);
    static void DestroyComponentNow(Component& component);

    // Runs one hook with exceptions logged under the object's name.
    template <class F>
    static void Invoke(Behaviour& behaviour, const char* hook, F&& call) {
        DispatchScope scope;
        try {
            call();
        } catch (const std::exception& error) {
            LogHookError(behaviour, hook, error.what());
        } catch (...) {
            LogHookError(behaviour, hook, "unknown exception");
        }
    }
    static void LogHookError(const Object& source, std::string_view hook, std::string_view message);
    static void LogRoutineError(const RoutineRunner& runner, std::string_view message);

    // The scene records.
    static SceneRecord* FindScene(int32_t handle);
    static SceneRecord& RequireScene(int32_t handle);
    static std::shared_ptr<GameObject> NewObject(std::string name, int32_t scene, bool dormant);
    // Links a detached object under parent (or at the top level of `scene` when parent is null).
    static void Link(const std::shared_ptr<GameObject>& object, GameObject* parent, int32_t scene);
    // Unlinks an object from its parent or scene and returns the owning pointer.
    static std::shared_ptr<GameObject> Unlink(GameObject& object);
    static std::vector<std::shared_ptr<GameObject>>& Siblings(const GameObject& object);
    static const std::vector<std::shared_ptr<GameObject>>& Children(const GameObject& object) {
        return object.children_;
    }
    static void SetSceneOfSubtree(GameObject& object, int32_t scene);
    static void ForEachInSubtree(GameObject& object, std::vector<std::shared_ptr<GameObject>>& out);
    static void CollectGarbage();
    static void ClearRoutinesOf(Behaviour& behaviour);
    static void RelayoutScreenRoots();
    static bool VisitTree(GameObject& object, bool includeInactive,
                          const std::function<bool(GameObject&)>& visit);

private:
    static void ReconcileObject(GameObject& object);
    static void UpdateActive(GameObject& object, bool parentActive,
                             std::vector<std::shared_ptr<GameObject>>& changed);
};

// The owning pointer of an object in a scene (each is owned by its parent or its scene).
inline std::shared_ptr<GameObject> SharedOf(GameObject& object) {
    return std::static_pointer_cast<GameObject>(object.shared_from_this());
}

}  // namespace Engine::Detail
