#include "engine/scene/SceneRuntime.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/TypeNameHelper.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneInternals.h"
#include "engine/tween/Tweens.h"

namespace Engine {

namespace Detail {

namespace {

constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
constexpr const char* kDefaultSceneName = "Untitled";

std::shared_ptr<GameObject> SharedOf(GameObject& object) {
    return std::static_pointer_cast<GameObject>(object.shared_from_this());
}

int32_t AddScene(SceneState& state, std::string name) {
    auto record = std::make_unique<SceneRecord>();
    record->handle = state.nextSceneHandle++;
    record->name = std::move(name);
    const int32_t handle = record->handle;
    state.scenes.push_back(std::move(record));
    return handle;
}

void CreateStartScenes(SceneState& state) {
    state.persistentScene = AddScene(state, kPersistentSceneName);
    state.activeScene = AddScene(state, kDefaultSceneName);
}

// Destroys every top-level object of a scene, and those its hooks put there meanwhile.
void DestroyRoots(int32_t handle) {
    while (SceneRecord* record = SceneInternals::FindScene(handle)) {
        if (record->roots.empty()) {
            return;
        }
        SceneInternals::DestroyObjectNow(*record->roots.front());
    }
}

void RunStarts(SceneState& state) {
    state.phase = FramePhase::Start;
    BehaviourList& list = state.pendingStart;
    list.BeginWalk();
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = list[i];
        if (behaviour == nullptr) {
            continue;
        }
        list.Remove(*behaviour);
        SceneInternals::Start(*behaviour);
    }
    list.EndWalk();
}

std::vector<Action<>>& FrameSteps() {
    static std::vector<Action<>> steps;
    return steps;
}

void RunFrameStep(const Action<>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        Log::Error(std::string("A frame step failed: ") + error.what());
    } catch (...) {
        Log::Error("A frame step failed: unknown exception");
    }
}

// A copy, so that a step may add another, which then runs from the next frame on.
void RunHostFrameSteps() {
    const std::vector<Action<>> steps = FrameSteps();
    for (const Action<>& step : steps) {
        RunFrameStep(step);
    }
}

void RunRoutineStep(SceneState& state, bool endOfFrame) {
    state.phase = endOfFrame ? FramePhase::EndOfFrame : FramePhase::Routines;
    ++state.routineWalks;
    const size_t count = state.routines.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<RoutineRunner> runner = state.routines[i];
        if (runner->finished() || runner->running()) {
            continue;
        }
        bool ready = false;
        if (endOfFrame) {
            ready = runner->ReadyAtEndOfFrame();
        } else {
            try {
                ready = runner->ReadyInRoutineStep();
            } catch (const std::exception& error) {
                SceneInternals::LogRoutineError(*runner, error.what());
                runner->Stop();
            } catch (...) {
                SceneInternals::LogRoutineError(*runner, "unknown exception");
                runner->Stop();
            }
        }
        if (ready) {
            runner->Resume();
        }
    }
    --state.routineWalks;
}

void CompactRoutines(SceneState& state) {
    if (state.routineWalks == 0) {
        std::erase_if(state.routines,
                      [](const auto& runner) { return runner->finished() && !runner->running(); });
    }
}

void RunDestroyQueue(SceneState& state) {
    state.phase = FramePhase::Destroy;
    // Destructions may ask for more; those that are due are done in the same step.
    while (!state.destroyQueue.empty()) {
        std::swap(state.destroyQueue, state.destroyWork);
        const double now = Time::timeAsDouble();
        bool destroyed = false;
        for (DestroyRequest& request : state.destroyWork) {
            if (request.dueTime > now) {
                state.destroyQueue.push_back(std::move(request));
                continue;
            }
            if (const auto target = request.target.lock(); target && !target->IsDestroyed()) {
                SceneInternals::DestroyNow(*target);
                destroyed = true;
            }
        }
        state.destroyWork.clear();
        if (!destroyed) {
            break;
        }
    }
}

}  // namespace

// --- BehaviourList ---

void BehaviourList::Add(Behaviour& behaviour) {
    behaviour.*slot_ = static_cast<int32_t>(items_.size());
    items_.push_back(&behaviour);
}

void BehaviourList::Remove(Behaviour& behaviour) {
    const int32_t slot = behaviour.*slot_;
    if (slot < 0) {
        return;
    }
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
            behaviour->*slot_ = static_cast<int32_t>(kept);
            items_[kept++] = behaviour;
        }
    }
    items_.resize(kept);
    holes_ = 0;
}

// --- SceneState ---

SceneState::SceneState() : screenWidth(Screen::width()), screenHeight(Screen::height()) {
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
    if (--State().dispatchDepth == 0) {
        SceneInternals::CollectGarbage();
    }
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
        behaviour.awakened_ = true;
        Invoke(behaviour, "Awake", [&behaviour] { behaviour.Awake(); });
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
    behaviour.live_ = wanted;
    if (wanted) {
        state.live.Add(behaviour);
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
        behaviour.started_ = true;
        Invoke(behaviour, "Start", [&behaviour] { behaviour.Start(); });
    }
}

void SceneInternals::Tick(BehaviourList& list, void (Behaviour::*hook)(), const char* name) {
    list.BeginWalk();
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
        if (component->isBehaviour_ && component->owner_ == &object) {
            Reconcile(static_cast<Behaviour&>(*component));
        }
    }
}

void SceneInternals::UpdateActive(GameObject& object, bool parentActive,
                                  std::vector<std::shared_ptr<GameObject>>& changed) {
    const bool active = parentActive && object.activeSelf_;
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
    if (object.destroying_ || object.IsDestroyed()) {
        return;
    }
    DispatchScope scope;
    std::vector<std::shared_ptr<GameObject>> subtree;
    ForEachInSubtree(object, subtree);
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
    std::shared_ptr<GameObject> owner = Unlink(object);
    for (const auto& each : subtree) {
        for (const auto& component : each->components_) {
            if (component->isBehaviour_) {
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
    const auto found = std::find_if(components.begin(), components.end(),
                                    [&component](const auto& each) { return each.get() == &component; });
    if (found != components.end()) {
        State().graveyard.push_back(std::move(*found));
        components.erase(found);
    }
    component.owner_ = nullptr;
    component.MarkDestroyed();
}

void SceneInternals::RunOnDestroy(Behaviour& behaviour) {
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
        const std::shared_ptr<RoutineRunner> runner = state.routines[i];
        if (runner->owner() == &behaviour) {
            runner->Stop();
        }
    }
}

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
    object->activeInHierarchy_ = true;
    Link(object, nullptr, scene);
    return object;
}

void SceneInternals::Link(const std::shared_ptr<GameObject>& object, GameObject* parent, int32_t scene) {
    NoteHierarchyChange();
    if (parent != nullptr) {
        parent->children_.push_back(object);
        object->parent_ = parent;
        SetSceneOfSubtree(*object, parent->scene_);
    } else {
        RequireScene(scene).roots.push_back(object);
        SetSceneOfSubtree(*object, scene);
    }
}

std::shared_ptr<GameObject> SceneInternals::Unlink(GameObject& object) {
    NoteHierarchyChange();
    auto& siblings = Siblings(object);
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [&object](const auto& each) { return each.get() == &object; });
    std::shared_ptr<GameObject> owner = std::move(*found);
    siblings.erase(found);
    object.parent_ = nullptr;
    return owner;
}

std::vector<std::shared_ptr<GameObject>>& SceneInternals::Siblings(const GameObject& object) {
    return object.parent_ != nullptr ? object.parent_->children_ : RequireScene(object.scene_).roots;
}

void SceneInternals::SetSceneOfSubtree(GameObject& object, int32_t scene) {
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

}  // namespace Detail

using Detail::SceneInternals;
using Detail::State;

// --- SceneRuntime ---

void SceneRuntime::RunFrame() {
    Detail::SceneState& state = State();
    if (state.inFrame) {
        Log::Error("SceneRuntime.RunFrame: a frame is already running.");
        return;
    }
    state.inFrame = true;
    ++state.frame;
    SceneInternals::RelayoutScreenRoots();
    Detail::RunStarts(state);
    state.phase = Detail::FramePhase::Update;
    SceneInternals::Tick(state.live, &Behaviour::Update, "Update");
    // The engine's own systems advance in a fixed order, whether or not anything used them yet: tweens move
    // their targets first, so that the animators and sounds of this frame see the moved values.
    Detail::RunFrameStep(Action<>(&Tweens::Update));
    Detail::RunFrameStep(Action<>(&Animator::UpdateAll));
    Detail::RunFrameStep(Action<>(&AudioSource::UpdateAll));
    Detail::RunHostFrameSteps();
    Detail::RunRoutineStep(state, false);
    state.phase = Detail::FramePhase::LateUpdate;
    SceneInternals::Tick(state.live, &Behaviour::LateUpdate, "LateUpdate");
    Detail::RunRoutineStep(state, true);
    Detail::RunDestroyQueue(state);
    Detail::CompactRoutines(state);
    state.phase = Detail::FramePhase::Idle;
    state.inFrame = false;
    SceneInternals::CollectGarbage();
}

void SceneRuntime::AddFrameStep(Action<> step) {
    auto& steps = Detail::FrameSteps();
    if (step && std::find(steps.begin(), steps.end(), step) == steps.end()) {
        steps.push_back(std::move(step));
    }
}

bool SceneRuntime::RemoveFrameStep(const Action<>& step) {
    auto& steps = Detail::FrameSteps();
    const auto found = std::find(steps.begin(), steps.end(), step);
    if (found == steps.end()) {
        return false;
    }
    steps.erase(found);
    return true;
}

void SceneRuntime::Reset() {
    Detail::SceneState& state = State();
    if (state.inFrame || state.dispatchDepth != 0) {
        Log::Error("SceneRuntime.Reset cannot run inside a frame or a hook.");
        return;
    }
    {
        Detail::DispatchScope scope;
        // Hooks of destroyed objects may create objects in scenes already emptied: repeat until none is left.
        bool any = true;
        while (any) {
            any = false;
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
    state.nextSceneHandle = 1;
    Detail::CreateStartScenes(state);
    state.frame = 0;
    state.phase = Detail::FramePhase::Idle;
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
    return static_cast<int32_t>(State().scenes.size()) - 1;
}

Scene SceneRuntime::GetSceneAt(int32_t index) {
    if (index < 0 || index >= sceneCount()) {
        throw ArgumentOutOfRangeException("index", "Index out of bounds: " + std::to_string(index) + ".");
    }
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
    if (sceneCount() == 1) {
        Log::Error("SceneRuntime.UnloadScene: unloading the last loaded scene '" + scene.name() +
                   "' is not supported.");
        return false;
    }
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
        std::erase_if(state.scenes, [handle](const auto& record) { return record->handle == handle; });
    }
    return true;
}

void SceneRuntime::UnloadAllScenesExcept(Scene keep) {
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
    if (target->scene().handle() != scene.handle()) {
        const auto owner = SceneInternals::Unlink(*target);
        SceneInternals::Link(owner, nullptr, scene.handle());
    }
    return true;
}

void SceneRuntime::AwakeLoaded(const std::vector<Ref<GameObject>>& roots) {
    std::vector<std::shared_ptr<GameObject>> alive;
    for (const auto& root : roots) {
        if (root) {
            alive.push_back(root.Lock());
        }
    }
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
    visitScene(0);
}

Coroutine SceneRuntime::StartRoutine(Routine routine) {
    if (!routine) {
        Log::Error("SceneRuntime.StartRoutine: the routine is empty.");
        return {};
    }
    return Detail::RoutineRunner::Start(nullptr, std::move(routine));
}

void SceneRuntime::StopRoutine(const Coroutine& routine) {
    if (const auto runner = routine.runner_.lock()) {
        runner->Stop();
    }
}

void SceneRuntime::SendApplicationPause(bool paused) {
    SceneInternals::Broadcast([paused](Behaviour& behaviour) { behaviour.OnApplicationPause(paused); },
                              "OnApplicationPause");
}

void SceneRuntime::SendApplicationFocus(bool focused) {
    SceneInternals::Broadcast([focused](Behaviour& behaviour) { behaviour.OnApplicationFocus(focused); },
                              "OnApplicationFocus");
}

void SceneRuntime::SendApplicationQuit() {
    SceneInternals::Broadcast([](Behaviour& behaviour) { behaviour.OnApplicationQuit(); },
                              "OnApplicationQuit");
}

int64_t SceneRuntime::frameCount() {
    return State().frame;
}

bool SceneRuntime::isInFrame() {
    return State().inFrame;
}

}  // namespace Engine
