#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

// Normal: the animator runs on the scaled frame time; UnscaledTime: on the unscaled one.
enum class AnimatorUpdateMode : int32_t { Normal = 0, UnscaledTime = 2 };

// Where the animator's only layer stands.
struct AnimatorStateInfo {
    // Of "Base Layer.<name>" and of the state's name (Animator::StringToHash).
    int32_t fullPathHash = 0;
    int32_t shortNameHash = 0;
    // Loops played so far plus the part of the current one; it runs past 1 in a state that does not loop.
    float normalizedTime = 0.0f;
    // Seconds of one loop at speed 1.
    float length = 0.0f;
    float speed = 0.0f;
    bool loop = false;

    // True for the state's name and for its full path.
    bool IsName(std::string_view name) const;
};

// Runs the state machine of an AnimatorController: headless, it only moves through the states and their
// normalised times, raises their animation events and reports entering and leaving states. It advances
// once per frame in the engine's frame step (right after Update) while it is enabled on an active object,
// by the frame time times `speed` times the state's speed: the events the state's time passes, then the
// first transition that holds (those from any state first, then the state's own, in the controller's order).
// A transition's target state starts in the next update. Enabling it (again) starts from the default state
// with every parameter at its default. While it is not running, parameters cannot be set (a warning says so).
class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    // A stable 32-bit hash of a name (FNV-1a of its bytes).
    static int32_t StringToHash(std::string_view name);

    const Ref<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Starts the new controller from its default state when the animator is running.
    void SetRuntimeAnimatorController(Ref<AnimatorController> controller);
    float speed() const { return speed_; }
    void SetSpeed(float value) { speed_ = value; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode value) { updateMode_ = value; }
    // Enabled on an active object with a usable controller.
    bool isInitialized() const;

    void SetTrigger(std::string_view name);
    void SetTrigger(int32_t id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int32_t id);
    void SetBool(std::string_view name, bool value);
    void SetBool(int32_t id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int32_t id) const;
    void SetInteger(std::string_view name, int32_t value);
    void SetInteger(int32_t id, int32_t value);
    int32_t GetInteger(std::string_view name) const;
    int32_t GetInteger(int32_t id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int32_t id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int32_t id) const;

    // Switches at once to the state, restarting it when it is the current one, at that normalised time.
    // Only layer 0 (or -1, the default) exists.
    void Play(std::string_view stateName, int32_t layer = -1, float normalizedTime = 0.0f);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer) const;

    // Raised with the state's name as the animator enters or leaves a state (not when it stops running).
    Event<const std::string&>& stateEntered() { return stateEntered_; }
    Event<const std::string&>& stateExited() { return stateExited_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Machine;
    struct Parameter;
    friend void RegisterMediaTypes();
    friend class SceneRuntime;

    static void UpdateAll();
    // Reads the controller into a machine and enters its default state.
    void Bind();
    void Advance(float deltaTime);
    void Enter(int32_t state, float normalizedTime);
    // The parameter with that hash and type, or nullptr with a warning naming `caller`.
    Parameter* Find(int32_t hash, std::string_view name, AnimatorControllerParameterType type,
                    const char* caller) const;
    template <class V>
    void Write(int32_t hash, std::string_view name, AnimatorControllerParameterType type, const char* caller,
               V value);
    template <class V>
    V Read(int32_t hash, std::string_view name, AnimatorControllerParameterType type,
           const char* caller) const;

    Ref<AnimatorController> controller_;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    std::shared_ptr<Machine> machine_;
    Event<const std::string&> stateEntered_;
    Event<const std::string&> stateExited_;
};

}  // namespace Engine
