/*
 * Holds the one SceneState and the operations on whole scenes. Callers hold integer handles, and
 * the operations that take a scene look its record up first, so an unloaded scene is noticed. The
 * persistent scene stays at index 0 of the list, and counting, indexing and lookup by name skip it
 * by that position. Reset and unloading destroy objects with their hooks inside a DispatchScope,
 * so memory is released only when the outermost scope closes.
 */
#include "engine/scene/SceneRuntime.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/SceneInternals.h"

// The scene runtime's state, its reset and its scenes; the hooks, the hierarchy and the frame pass are in
// SceneLifecycle.cpp, SceneHierarchy.cpp and SceneFramePass.cpp.

namespace Engine {

namespace Detail {

namespace {

constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
constexpr const char* kDefaultSceneName = "Untitled";

int32_t AddScene(SceneState& state, std::string name) {
    auto record = std::make_unique<SceneRecord>();
    // Handles count up from 1 and are not reused before a Reset, so 0, the value given to
    // destroyed objects, belongs to no scene.
    record->handle = state.nextSceneHandle++;
    record->name = std::move(name);
    const int32_t handle = record->handle;
    state.scenes.push_back(std::move(record));
    return handle;
}

void CreateStartScenes(SceneState& state) {
    // The order matters: the persistent scene must take index 0. It gets handle 1, and "Untitled"
    // gets handle 2 at index 1.
    state.persistentScene = AddScene(state, kPersistentSceneName);
    state.activeScene = AddScene(state, kDefaultSceneName);
}

// Destroys every top-level object of a scene, and those its hooks put there meanwhile.
void DestroyRoots(int32_t handle) {
    // The record and its roots are read afresh on each pass because the hooks can change both.
    while (SceneRecord* record = SceneInternals::FindScene(handle)) {
        if (record->roots.empty()) {
            return;
        }
        SceneInternals::DestroyObjectNow(*record->roots.front());
    }
}

}  // namespace

// --- SceneState ---

SceneState::SceneState() : screenWidth(Screen::width()), screenHeight(Screen::height()) {
    // Passes *this because State() cannot be called here: its static object is still under
    // construction.
    CreateStartScenes(*this);
}

SceneState::~SceneState() {
    // At process exit objects are freed without hooks, while the lists they unlink from still exist.
    scenes.clear();
    graveyard.clear();
    routines.clear();
}

SceneState& State() {
    static SceneState state;
    return state;
}

DispatchScope::~DispatchScope() {
    // Lowered before the call, because CollectGarbage does nothing while the depth is above zero.
    // Inside a frame it still waits for the frame to end.
    if (--State().dispatchDepth == 0) {
        SceneInternals::CollectGarbage();
    }
}

}  // namespace Detail

using Detail::SceneInternals;
using Detail::State;

// --- SceneRuntime ---

void SceneRuntime::Reset() {
    Detail::SceneState& state = State();
    // Tested before the scope below raises the depth, which would make the test fail every time.
    if (state.inFrame || state.dispatchDepth != 0) {
        Log::Error("SceneRuntime.Reset cannot run inside a frame or a hook.");
        return;
    }
    {
        // Keeps the destroyed objects in memory until all roots are gone and all routines are
        // stopped; closing it frees them, before the lists are cleared.
        Detail::DispatchScope scope;
        // Hooks of destroyed objects may create objects in scenes already emptied: repeat until none is left.
        bool any = true;
        while (any) {
            any = false;
            // Walks by index and reads the size again, since a hook may add a scene and so
            // reallocate the list.
            for (size_t i = 0; i < state.scenes.size(); ++i) {
                if (!state.scenes[i]->roots.empty()) {
                    any = true;
                    Detail::DestroyRoots(state.scenes[i]->handle);
                }
            }
        }
        for (size_t i = 0; i < state.routines.size(); ++i) {
            const auto runner = state.routines[i];
            runner->Stop();
        }
    }
    state.routines.clear();
    state.destroyQueue.clear();
    state.live.Clear();
    state.pendingStart.Clear();
    state.scenes.clear();
    // Must precede CreateStartScenes, which takes its handles from this counter.
    state.nextSceneHandle = 1;
    Detail::CreateStartScenes(state);
    state.frame = 0;
    state.phase = Detail::FramePhase::Idle;
    // Recorded so that the next RelayoutScreenRoots does not take an earlier size for a change.
    state.screenWidth = Screen::width();
    state.screenHeight = Screen::height();
}

Scene SceneRuntime::CreateScene(std::string name) {
    return Scene(Detail::AddScene(State(), std::move(name)));
}

Scene SceneRuntime::activeScene() {
    return Scene(State().activeScene);
}

bool SceneRuntime::SetActiveScene(Scene scene) {
    Detail::SceneState& state = State();
    if (SceneInternals::FindScene(scene.handle()) == nullptr || scene.handle() == state.persistentScene) {
        Log::Error("SceneRuntime.SetActiveScene: the scene '" + scene.name() +
                   "' is not a loaded scene that can be made active.");
        return false;
    }
    state.activeScene = scene.handle();
    return true;
}

Scene SceneRuntime::persistentScene() {
    return Scene(State().persistentScene);
}

int32_t SceneRuntime::sceneCount() {
    // Leaves out the persistent scene: three records give a count of 2.
    return static_cast<int32_t>(State().scenes.size()) - 1;
}

Scene SceneRuntime::GetSceneAt(int32_t index) {
    if (index < 0 || index >= sceneCount()) {
        throw ArgumentOutOfRangeException("index", "Index out of bounds: " + std::to_string(index) + ".");
    }
    // Skips the persistent scene at index 0. With records [persistent, Untitled, Level], index 1
    // gives Level.
    return Scene(State().scenes[static_cast<size_t>(index) + 1]->handle);
}

Scene SceneRuntime::GetSceneByName(std::string_view name) {
    const auto& scenes = State().scenes;
    for (size_t i = 1; i < scenes.size(); ++i) {
        if (scenes[i]->name == name) {
            return Scene(scenes[i]->handle);
        }
    }
    return {};
}

bool SceneRuntime::UnloadScene(Scene scene) {
    Detail::SceneState& state = State();
    const int32_t handle = scene.handle();
    if (SceneInternals::FindScene(handle) == nullptr) {
        Log::Error("SceneRuntime.UnloadScene: the scene is not loaded.");
        return false;
    }
    if (handle == state.persistentScene) {
        Log::Error("SceneRuntime.UnloadScene: the scene 'DontDestroyOnLoad' cannot be unloaded.");
        return false;
    }
    // The persistent scene is not counted, so 1 means that this is the only ordinary scene left.
    if (sceneCount() == 1) {
        Log::Error("SceneRuntime.UnloadScene: unloading the last loaded scene '" + scene.name() +
                   "' is not supported.");
        return false;
    }
    // The count check above ensures that the loop finds another scene.
    if (state.activeScene == handle) {
        // Switched first, so that objects made by the hooks below land in the new active scene.
        for (size_t i = 1; i < state.scenes.size(); ++i) {
            if (state.scenes[i]->handle != handle) {
                state.activeScene = state.scenes[i]->handle;
                break;
            }
        }
    }
    {
        Detail::DispatchScope scope;
        Detail::DestroyRoots(handle);
        // Removed by handle rather than by a remembered position, and only after its roots are
        // destroyed, since unlinking them needs the record.
        std::erase_if(state.scenes, [handle](const auto& record) { return record->handle == handle; });
    }
    return true;
}

void SceneRuntime::UnloadAllScenesExcept(Scene keep) {
    // Collected before any unloading, which would shift the indices GetSceneAt works with. If
    // `keep` is not loaded, UnloadScene refuses the last scene: of A and B, A goes and B stays.
    std::vector<Scene> others;
    for (int32_t i = 0; i < sceneCount(); ++i) {
        if (GetSceneAt(i) != keep) {
            others.push_back(GetSceneAt(i));
        }
    }
    for (const Scene& scene : others) {
        UnloadScene(scene);
    }
}

bool SceneRuntime::MoveGameObjectToScene(const Ref<GameObject>& object, Scene scene) {
    GameObject* target = object.Get();
    if (target == nullptr || SceneInternals::FindScene(scene.handle()) == nullptr) {
        Log::Error("SceneRuntime.MoveGameObjectToScene: the object or the scene is missing.");
        return false;
    }
    if (target->transform().parent() != nullptr) {
        Log::Error("SceneRuntime.MoveGameObjectToScene: '" + target->name() + "' is not a top-level object.");
        return false;
    }
    // An object already in the scene is left alone and so keeps its place among the roots.
    if (target->scene().handle() != scene.handle()) {
        // This pointer owns the object while it is in no list. Its scene_ still names the old
        // scene, so Link updates the whole subtree.
        const auto owner = SceneInternals::Unlink(*target);
        SceneInternals::Link(owner, nullptr, scene.handle());
    }
    return true;
}

void SceneRuntime::AwakeLoaded(const std::vector<Ref<GameObject>>& roots) {
    std::vector<std::shared_ptr<GameObject>> alive;
    for (const auto& root : roots) {
        if (root) {
            // Holds the object for the whole batch, as a hook of an earlier one may destroy it.
            alive.push_back(root.Lock());
        }
    }
    // Delays freeing until every object of the batch has been handled, not just until each hook
    // returns.
    Detail::DispatchScope scope;
    SceneInternals::Wake(alive);
}

void SceneRuntime::ForEachGameObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    const auto& scenes = State().scenes;
    const auto visitScene = [&](size_t index) {
        const auto& roots = scenes[index]->roots;
        for (size_t i = 0; i < roots.size(); ++i) {
            if (SceneInternals::VisitTree(*roots[i], includeInactive, visit)) {
                return true;
            }
        }
        return false;
    };
    for (size_t i = 1; i < scenes.size(); ++i) {
        if (visitScene(i)) {
            return;
        }
    }
    // The result is not needed, because no scene follows the persistent one.
    visitScene(0);
}

}  // namespace Engine
