#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"

namespace Engine {

class GameObject;

// The scenes, their objects and the frame pass that ticks them. Main thread only.
//
// RunFrame, which the host calls once per frame after advancing Time and reading input, runs in order:
//   1. Start of every behaviour enabled before this frame began that has not started yet;
//   2. Update of every enabled behaviour on an active object that has started, then the engine's frame
//      steps: tweens, animators, audio, then the host's steps (AddFrameStep) in the order they were added;
//   3. the routine step: routines waiting for the next frame, for seconds, on a condition, on an
//      operation or on a stopped routine;
//   4. LateUpdate, as Update;
//   5. the end-of-frame step: routines waiting for the end of the frame;
//   6. deferred destructions (Destroy), whose delay has run out, with those they cause.
// Objects and behaviours created or enabled during a frame start and tick from the next frame on.
// Destroying an object deactivates its whole subtree first (OnDisable, parents before children), then
// runs OnDestroy on it (parents before children), then marks every object and component of the subtree
// destroyed, so that Refs to them test false, and drops them. Nothing is freed while a list holding it
// is being walked: objects removed during a frame are freed when it ends.
//
// There is always an active scene ("Untitled" until another is made active) and the persistent scene
// "DontDestroyOnLoad", which is never unloaded and never active.
class SceneRuntime {
public:
    static void RunFrame();

    // Adds a step of the host that advances once per frame; it runs in every later frame right after the
    // engine's own steps (see RunFrame). Adding the same action again adds nothing. Steps belong to the
    // host, not to the scenes, so Reset keeps them until the host removes them; an exception thrown by one
    // is logged and the frame goes on.
    static void AddFrameStep(Action<> step);
    // False when the step was not added.
    static bool RemoveFrameStep(const Action<>& step);

    // Destroys every object at once (running OnDisable and OnDestroy), stops every routine and forgets
    // everything, back to the state at start-up. Part of Engine::ResetState.
    static void Reset();

    // A new, empty, loaded scene (names need not be unique).
    static Scene CreateScene(std::string name);
    static Scene activeScene();
    // False (with an error) for a scene that is not loaded, and for the persistent scene.
    static bool SetActiveScene(Scene scene);
    static Scene persistentScene();
    // The loaded scenes in load order, the persistent scene not included.
    static int32_t sceneCount();
    static Scene GetSceneAt(int32_t index);
    // The first loaded scene of that name (never the persistent scene), or an invalid one.
    static Scene GetSceneByName(std::string_view name);
    // Destroys the scene's objects at once (OnDisable, OnDestroy) and unloads it. When it was active the
    // first remaining loaded scene becomes active. The persistent scene and the last loaded scene cannot
    // be unloaded (false with an error).
    static bool UnloadScene(Scene scene);
    // Unloads every loaded scene but `keep` (and the persistent one): a single-scene load's clean-up.
    static void UnloadAllScenesExcept(Scene keep);
    // Moves a top-level object, with its subtree, to another loaded scene.
    static bool MoveGameObjectToScene(const Ref<GameObject>& object, Scene scene);

    // Wakes a batch of dormant objects made by GameObject::CreateForLoad: first every dormant object in
    // the given subtrees stops being dormant, then, in each subtree parents before children and each
    // object's components in order, every behaviour on an object that is active in the hierarchy runs
    // Awake and, when enabled, OnEnable; Start follows at the beginning of the next frame.
    static void AwakeLoaded(const std::vector<Ref<GameObject>>& roots);

    // Calls visit on every object of the loaded scenes (the persistent one last), top-level objects in
    // order, each followed by its subtree, until visit returns true. Dormant objects are skipped, and
    // inactive ones unless includeInactive, each with its subtree. visit must not change the hierarchy.
    static void ForEachGameObject(bool includeInactive, const std::function<bool(GameObject&)>& visit);

    // A routine owned by the engine rather than a behaviour (an asynchronous load, for example): it is
    // stopped only by StopRoutine or Reset.
    static Coroutine StartRoutine(Routine routine);
    static void StopRoutine(const Coroutine& routine);

    // Sent to every enabled behaviour on an active object, in the order they were enabled.
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);
    static void SendApplicationQuit();

    // The number of frames run since start-up or the last Reset.
    static int64_t frameCount();
    // True from the start to the end of RunFrame.
    static bool isInFrame();
};

}  // namespace Engine
