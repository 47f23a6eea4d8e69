#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Engine {

class SceneRuntime;

namespace Detail {
class RoutineRunner;
struct SceneState;
}  // namespace Detail

// A component with an enabled flag, the engine's lifecycle hooks and routines. Subclasses override the
// hooks they need; the runtime calls them (SceneRuntime gives the order of a frame):
// - Awake: once, when the object is first active in the hierarchy (inside AddComponent, SetActive,
//   SetParent or SceneRuntime::AwakeLoaded), enabled or not.
// - OnEnable / OnDisable: each time the behaviour becomes, or stops being, enabled on an object that is
//   active in the hierarchy. OnEnable follows Awake at once. OnDisable also runs before OnDestroy when
//   an enabled and active behaviour is destroyed.
// - Start: once, before the first Update, at the beginning of the first frame that begins after the
//   behaviour was first enabled.
// - Update, LateUpdate: every frame while it is enabled on an active object.
// - OnDestroy: when it (or its object) is destroyed, if Awake ran.
// - OnApplicationPause, OnApplicationFocus, OnApplicationQuit: sent to every enabled behaviour on an
//   active object.
// An exception thrown by a hook is logged with the object's name and does not stop the frame.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // True while enabled on an active object, from just before OnEnable to just before OnDisable.
    bool isActiveAndEnabled() const { return live_; }

    // Runs the routine at once up to its first suspension and keeps it going in later frames. Refused,
    // with an error, on a disabled behaviour or an inactive object. The routine is stopped (its frame
    // destroyed without resuming it) when the behaviour is disabled, its object is deactivated, or
    // either is destroyed.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

protected:
    Behaviour();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneRuntime;
    friend class Detail::SceneInternals;
    friend class Detail::RoutineRunner;
    friend struct Detail::SceneState;
    friend void RegisterSceneTypes();

    bool enabled_ = true;
    bool awakened_ = false;
    bool live_ = false;  // OnEnable delivered and OnDisable not yet
    bool started_ = false;
    bool destroyHookRun_ = false;
    int32_t liveSlot_ = -1;   // index in the runtime's list of enabled behaviours
    int32_t startSlot_ = -1;  // index in the runtime's list of behaviours waiting for Start
    int32_t routineCount_ = 0;
};

}  // namespace Engine
