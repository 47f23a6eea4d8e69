/*
 * Runs a one-layer state machine for each enabled animator. Binding turns the controller into a
 * private Machine, with state and parameter names resolved to indices; UpdateAll then advances
 * each running animator by its frame time, which fires the events passed and takes at most one
 * transition. The setters write parameters into the Machine, where the next advance tests them.
 * Events and the entered and exited notifications call outside code that may rebind the animator
 * or switch its state, so Enter and Advance hold the Machine by a shared pointer of their own and
 * check it afterwards.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <type_traits>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"

namespace Engine {

namespace {

// Prefix of a state's full path: the state "Run" is also known as "Base Layer.Run".
constexpr std::string_view kLayerName = "Base Layer";

// `parameter` is an index into Machine::parameters, resolved when the controller is read. The
// threshold counts only for the four numeric modes.
struct Condition {
    AnimatorConditionMode mode;
    size_t parameter;
    float threshold;
};

// `to` is an index into Machine::states. All conditions must hold together; an empty list holds at
// once.
struct Transition {
    int32_t to;
    bool hasExitTime;
    float exitTime;
    bool canTransitionToSelf;
    std::vector<Condition> conditions;
};

// `length` is in seconds at speed 1 and is above zero once Machine::Read has taken the state in,
// since Advance divides by it.
struct State {
    std::string name;
    int32_t shortHash;
    int32_t fullHash;
    float length;
    float speed;
    bool loop;
    std::vector<AnimationEvent> events;
    std::vector<Transition> transitions;
};

// The animators that are enabled on active objects, in the order they were enabled.
std::vector<Ref<Animator>>& Running() {
    static std::vector<Ref<Animator>> animators;
    return animators;
}

const char* TypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "Float";
        case AnimatorControllerParameterType::Int:
            return "Int";
        case AnimatorControllerParameterType::Bool:
            return "Bool";
        case AnimatorControllerParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

// Checked once while the controller is read, so that Holds can pick a parameter's value without
// testing its type again. A trigger can only be tested for being set, and equality is for whole
// numbers only.
bool Accepts(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    using Type = AnimatorControllerParameterType;
    switch (mode) {
        case AnimatorConditionMode::If:
            return type == Type::Bool || type == Type::Trigger;
        case AnimatorConditionMode::IfNot:
            return type == Type::Bool;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == Type::Float || type == Type::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return type == Type::Int;
    }
    return false;
}

}  // namespace

// Holds a slot for each kind of value; `type` tells which one is in use.
struct Animator::Parameter {
    std::string name;
    int32_t hash;
    AnimatorControllerParameterType type;
    float floatValue;
    int32_t intValue;
    bool boolValue;  // a trigger is set while true
};

// The running copy of a controller. Each Bind builds a new one, so parameters return to their
// defaults and the asset itself is not written to. The vectors stay unchanged in size after Read,
// which keeps indices and references into them valid.
struct Animator::Machine {
    std::vector<State> states;
    std::vector<Transition> fromAnyState;
    std::vector<Parameter> parameters;
    // Stays -1 until the first Enter, which therefore reports no state as exited.
    int32_t current = -1;
    float normalizedTime = 0.0f;
    // The next advance counts the state's starting time as passed.
    bool entering = true;
    // Counts entries, so that an event handler that switched states is noticed.
    uint64_t entries = 0;

    // Where two states share a name, the first one is found.
    int32_t FindState(std::string_view name) const {
        for (size_t i = 0; i < states.size(); ++i) {
            if (states[i].name == name) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }

    // Takes in the controller's parameters, states and transitions, reporting what cannot be used after
    // `where`; returns the state to start in.
    int32_t Read(const AnimatorController& controller, const std::string& where) {
        // The order matters: AddTransition looks up both parameters and states, so transitions
        // come last. A trigger starts unset even when its default is true.
        for (const AnimatorControllerParameter& p : controller.parameters) {
            parameters.push_back({p.name, StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt,
                                  p.defaultBool && p.type == AnimatorControllerParameterType::Bool});
        }
        for (const AnimatorState& s : controller.states) {
            float length = s.length;
            // Written as a negation so that NaN is caught along with zero and negative lengths.
            if (!(length > 0.0f)) {
                Log::Error(where + "the state '" + s.name + "' has no positive length; it lasts 1 second.");
                length = 1.0f;
            }
            states.push_back({s.name,
                              StringToHash(s.name),
                              StringToHash(std::string(kLayerName) + "." + s.name),
                              length,
                              s.speed,
                              s.loop,
                              s.events,
                              {}});
        }
        for (const AnimatorStateTransition& t : controller.transitions) {
            AddTransition(t, where);
        }
        // Index 0 exists, because Bind turns away a controller without states before it calls
        // Read.
        if (controller.defaultState.empty()) {
            return 0;
        }
        const int32_t start = FindState(controller.defaultState);
        if (start < 0) {
            Log::Error(where + "the default state '" + controller.defaultState +
                       "' does not exist; the first state is used.");
        }
        return std::max(start, 0);
    }

    void AddTransition(const AnimatorStateTransition& t, const std::string& where) {
        const std::string name =
            "the transition " + (t.from.empty() ? std::string("(any state)") : t.from) + " -> " + t.to;
        // Here -1 means any state when `from` is empty and an unknown state otherwise; the next
        // test tells the two apart.
        const int32_t from = t.from.empty() ? -1 : FindState(t.from);
        const int32_t to = FindState(t.to);
        if ((!t.from.empty() && from < 0) || to < 0) {
            Log::Error(where + name + " names a state that does not exist; it is left out.");
            return;
        }
        Transition transition{to, t.hasExitTime, t.exitTime, t.canTransitionToSelf, {}};
        for (const AnimatorCondition& c : t.conditions) {
            const auto found = std::find_if(parameters.begin(), parameters.end(),
                                            [&c](const Parameter& p) { return p.name == c.parameter; });
            // One unusable condition drops the whole transition. Leaving out just the condition
            // would let the transition fire more readily than the controller says.
            if (found == parameters.end() || !Accepts(c.mode, found->type)) {
                Log::Error(where + name + " tests '" + c.parameter +
                           (found == parameters.end() ? "', which does not exist"
                                                      : "' in a way its type does not allow") +
                           "; it is left out.");
                return;
            }
            transition.conditions.push_back(
                {c.mode, static_cast<size_t>(found - parameters.begin()), c.threshold});
        }
        (from < 0 ? fromAnyState : states[static_cast<size_t>(from)].transitions)
            .push_back(std::move(transition));
    }

    bool Holds(const Condition& condition) const {
        const Parameter& p = parameters[condition.parameter];
        // Whole numbers are compared as floats for Greater and Less, so an Int of 3 is greater
        // than a threshold of 2.5.
        const float number =
            p.type == AnimatorControllerParameterType::Float ? p.floatValue : static_cast<float>(p.intValue);
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                return p.boolValue;
            case AnimatorConditionMode::IfNot:
                return !p.boolValue;
            case AnimatorConditionMode::Greater:
                return number > condition.threshold;
            case AnimatorConditionMode::Less:
                return number < condition.threshold;
            case AnimatorConditionMode::Equals:
                // The threshold loses its fraction towards zero: 2.9 is compared as 2.
                return p.intValue == static_cast<int32_t>(condition.threshold);
            case AnimatorConditionMode::NotEqual:
                return p.intValue != static_cast<int32_t>(condition.threshold);
        }
        return false;
    }
};

bool AnimatorStateInfo::IsName(std::string_view name) const {
    // Both hashes are tried, so the short name and the name with the layer prefix both match.
    const int32_t hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

Animator::Animator() = default;
Animator::~Animator() = default;

// 32-bit FNV-1a over the bytes of the name, with unsigned arithmetic that wraps by definition. The
// result depends on the name alone, so callers may compute an id once and keep it. The cast to
// uint8_t stops bytes above 127 from being sign-extended.
int32_t Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return static_cast<int32_t>(hash);
}

void Animator::SetRuntimeAnimatorController(Ref<AnimatorController> controller) {
    controller_ = std::move(controller);
    // Dropped even while the animator is inactive, so that the old controller's state is not
    // reported; OnEnable binds the new one later.
    machine_.reset();
    if (isActiveAndEnabled()) {
        Bind();
    }
}

bool Animator::isInitialized() const {
    return isActiveAndEnabled() && machine_ != nullptr;
}

void Animator::OnEnable() {
    // Listed before Bind, since Bind runs the entered handlers: if one of them disables the
    // animator, OnDisable finds the entry and removes it. Binding here also means that enabling
    // again restarts the controller from its default state and parameters.
    Running().push_back(RefTo(this));
    Bind();
}

void Animator::OnDisable() {
    // Entries whose animator is gone are swept out as well. The machine is kept, so the last state
    // can still be queried while disabled.
    std::erase_if(Running(),
                  [this](const Ref<Animator>& each) { return each.Get() == nullptr || each.Get() == this; });
}

void Animator::UpdateAll() {
    // A copy, because handlers may enable or disable animators during the pass. One enabled
    // meanwhile is first advanced in the next pass; one disabled or destroyed is skipped by the
    // check below.
    const std::vector<Ref<Animator>> running = Running();
    for (const Ref<Animator>& each : running) {
        Animator* animator = each.Get();
        if (animator == nullptr || !animator->isInitialized()) {
            continue;
        }
        const float frameTime = animator->updateMode_ == AnimatorUpdateMode::UnscaledTime
                                    ? Time::unscaledDeltaTime()
                                    : Time::deltaTime();
        // An exception thrown by a handler ends this animator's step only; the others still
        // advance.
        try {
            animator->Advance(frameTime);
        } catch (const std::exception& error) {
            Log::Error("Animator on '" + animator->gameObject().name() + "': " + error.what());
        }
    }
}

void Animator::Bind() {
    // With no controller or no states the machine stays null, and isInitialized then reports
    // false.
    machine_.reset();
    const AnimatorController* controller = controller_.Get();
    if (controller == nullptr) {
        return;
    }
    const std::string where =
        "Animator on '" + gameObject().name() + "', controller '" + controller->name() + "': ";
    if (controller->states.empty()) {
        Log::Error(where + "there are no states.");
        return;
    }
    auto machine = std::make_shared<Machine>();
    const int32_t start = machine->Read(*controller, where);
    // Stored before Enter, which works on machine_.
    machine_ = std::move(machine);
    Enter(start, 0.0f);
}

// Leaves the current state, if there is one, and then enters `state`, which must be a valid index.
// The exited handlers run while the old state is still current, the entered handlers when the new
// one is.
void Animator::Enter(int32_t state, float normalizedTime) {
    const std::shared_ptr<Machine> machine = machine_;
    if (machine->current >= 0) {
        const std::string left = machine->states[static_cast<size_t>(machine->current)].name;
        stateExited_.Invoke(left);
        // An exited handler gave the animator another machine; `state` is an index into the old
        // one, so this entry is given up.
        if (machine_ != machine) {
            return;
        }
    }
    machine->current = state;
    machine->normalizedTime = normalizedTime;
    machine->entering = true;
    // Counted on entry to the same state too, so that Advance notices a restart as well as a
    // change.
    ++machine->entries;
    const std::string entered = machine->states[static_cast<size_t>(state)].name;
    stateEntered_.Invoke(entered);
}

void Animator::Advance(float frameTime) {
    // Handlers may rebind the animator or switch states: this machine stays alive, and each step checks.
    const std::shared_ptr<Machine> machine = machine_;
    const State& state = machine->states[static_cast<size_t>(machine->current)];
    const float previous = machine->normalizedTime;
    // Time is measured in lengths of the state: with a length of 2 seconds, speeds of 1 and a
    // frame of 0.5 seconds it grows by 0.25. It is not wrapped, so its whole part counts the loops
    // completed.
    const float now = previous + frameTime * speed_ * state.speed / state.length;
    machine->normalizedTime = now;
    const bool inclusive = std::exchange(machine->entering, false);
    const uint64_t entry = machine->entries;
    // The step covers the times after `previous` up to and including `now`, so a point that falls
    // exactly on a frame's end counts once and not again in the next frame. The first step after
    // an entry also includes its start, without which an event at time 0 would be missed.
    const auto passed = [&](float point) {
        return (point > previous || (inclusive && point == previous)) && point <= now;
    };
    // False once a handler has rebound the animator, entered any state, even the same one, or
    // disabled the animator. The rest of the step would then act on a state that was left.
    const auto stillHere = [&] {
        return machine_ == machine && machine->entries == entry && isActiveAndEnabled();
    };

    // Each loop passed brings the events round again; a state that does not loop plays them once.
    const int32_t firstLoop = state.loop ? std::max(0, static_cast<int32_t>(std::floor(previous))) : 0;
    // Going from 0.9 to 2.1 looks at loops 0, 1 and 2. An event at 0.5 has the points 0.5, 1.5 and
    // 2.5, of which only 1.5 was passed; an event at 0 fires twice, at 1 and at 2.
    const int32_t lastLoop = state.loop ? static_cast<int32_t>(std::floor(now)) : 0;
    for (int32_t loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationEvent& event : state.events) {
            if (!passed(static_cast<float>(loop) + event.time)) {
                continue;
            }
            bool received = false;
            for (const auto& receiver : GetComponents<AnimationEventReceiver>()) {
                // The call stands left of the ||, so that each receiver gets the event even after
                // another has taken it.
                received = receiver->Receive(event) || received;
            }
            if (!received) {
                Log::Error("Animator on '" + gameObject().name() + "': the event '" + event.functionName +
                           "' of the state '" + state.name + "' has no receiver.");
            }
            // Checked after each event, not after each receiver: all receivers of one event hear
            // it, then the remaining events are dropped if the state was left.
            if (!stillHere()) {
                return;
            }
        }
    }

    const auto exitReached = [&](const Transition& t) {
        if (!t.hasExitTime) {
            return true;
        }
        // For a state that does not loop, or an exit time of a full loop or more, the exit stays
        // open once reached: at 2.5 it is open in every later frame until the state is left.
        if (!state.loop || t.exitTime >= 1.0f) {
            return now >= t.exitTime;
        }
        // An exit time below 1 in a looping state opens only in the frame that passes it, once per
        // loop. With 0.75, a step from 1.7 to 1.8 passes 1.75 and opens it; a step from 1.8 to 1.9
        // does not, and the next chance comes at 2.75.
        for (int32_t loop = firstLoop; loop <= lastLoop; ++loop) {
            if (passed(static_cast<float>(loop) + t.exitTime)) {
                return true;
            }
        }
        return false;
    };
    const auto ready = [&](const Transition& t, bool fromAny) {
        // Without this, an any-state transition would restart its own target each frame for as
        // long as its conditions held.
        if (fromAny && t.to == machine->current && !t.canTransitionToSelf) {
            return false;
        }
        return exitReached(t) && std::all_of(t.conditions.begin(), t.conditions.end(),
                                             [&](const Condition& c) { return machine->Holds(c); });
    };
    // The first ready transition wins, in the controller's order, and those from any state go
    // before the state's own.
    const Transition* chosen = nullptr;
    for (const Transition& t : machine->fromAnyState) {
        if (ready(t, true)) {
            chosen = &t;
            break;
        }
    }
    for (size_t i = 0; chosen == nullptr && i < state.transitions.size(); ++i) {
        if (ready(state.transitions[i], false)) {
            chosen = &state.transitions[i];
        }
    }
    if (chosen == nullptr) {
        return;
    }
    // Only the transition taken uses up its triggers; a set trigger that did not lead anywhere
    // waits for a later frame. They are cleared before Enter, so that a handler run by Enter can
    // set them again without losing it.
    for (const Condition& c : chosen->conditions) {
        Parameter& p = machine->parameters[c.parameter];
        if (p.type == AnimatorControllerParameterType::Trigger) {
            p.boolValue = false;
        }
    }
    // The new state starts at 0: time that ran beyond the exit point is not carried over.
    Enter(chosen->to, 0.0f);
}

// Looks a parameter up by hash alone; the name serves the messages and is empty when the caller
// gave an id, which is then shown as "#" and the number. Returns null after a warning when no
// controller is running, the parameter is unknown or its type differs. The pointer is into the
// current machine, so it must not be kept across a rebind.
Animator::Parameter* Animator::Find(int32_t hash, std::string_view name, AnimatorControllerParameterType type,
                                    const char* caller) const {
    const auto shown = [&] {
        return name.empty() ? "#" + std::to_string(hash) : "'" + std::string(name) + "'";
    };
    if (!isInitialized()) {
        Log::Warning(std::string("Animator.") + caller + ": the animator on '" + gameObject().name() +
                     "' is not running a controller; parameter " + shown() + " is left alone.");
        return nullptr;
    }
    for (Parameter& p : machine_->parameters) {
        if (p.hash != hash) {
            continue;
        }
        if (p.type != type) {
            Log::Warning(std::string("Animator.") + caller + ": parameter '" + p.name + "' is a " +
                         TypeName(p.type) + ", not a " + TypeName(type) + ".");
            return nullptr;
        }
        return &p;
    }
    Log::Warning(std::string("Animator.") + caller + ": there is no parameter " + shown() + ".");
    return nullptr;
}

namespace {

// The value of a parameter that a value of type V sets (a trigger is a bool).
template <class V, class P>
auto& ValueOf(P& parameter) {
    // Chosen at compile time from V, so V must suit the parameter type passed to Find, as it does
    // in the setters and getters below.
    if constexpr (std::is_same_v<V, bool>) {
        return parameter.boolValue;
    } else if constexpr (std::is_same_v<V, int32_t>) {
        return parameter.intValue;
    } else {
        return parameter.floatValue;
    }
}

}  // namespace

template <class V>
void Animator::Write(int32_t hash, std::string_view name, AnimatorControllerParameterType type,
                     const char* caller, V value) {
    // A value written while the animator is inactive is dropped with a warning, not stored for
    // later.
    if (Parameter* p = Find(hash, name, type, caller)) {
        ValueOf<V>(*p) = value;
    }
}

template <class V>
V Animator::Read(int32_t hash, std::string_view name, AnimatorControllerParameterType type,
                 const char* caller) const {
    const Parameter* p = Find(hash, name, type, caller);
    // A failed lookup reads as false or zero.
    return p != nullptr ? ValueOf<V>(*p) : V{};
}

void Animator::SetTrigger(std::string_view name) {
    // The trigger stays set until a transition that tests it is taken or ResetTrigger clears it.
    Write(StringToHash(name), name, AnimatorControllerParameterType::Trigger, "SetTrigger", true);
}

void Animator::SetTrigger(int32_t id) {
    Write(id, {}, AnimatorControllerParameterType::Trigger, "SetTrigger", true);
}

void Animator::ResetTrigger(std::string_view name) {
    Write(StringToHash(name), name, AnimatorControllerParameterType::Trigger, "ResetTrigger", false);
}

void Animator::ResetTrigger(int32_t id) {
    Write(id, {}, AnimatorControllerParameterType::Trigger, "ResetTrigger", false);
}

void Animator::SetBool(std::string_view name, bool value) {
    Write(StringToHash(name), name, AnimatorControllerParameterType::Bool, "SetBool", value);
}

void Animator::SetBool(int32_t id, bool value) {
    Write(id, {}, AnimatorControllerParameterType::Bool, "SetBool", value);
}

bool Animator::GetBool(std::string_view name) const {
    return Read<bool>(StringToHash(name), name, AnimatorControllerParameterType::Bool, "GetBool");
}

bool Animator::GetBool(int32_t id) const {
    return Read<bool>(id, {}, AnimatorControllerParameterType::Bool, "GetBool");
}

void Animator::SetInteger(std::string_view name, int32_t value) {
    Write(StringToHash(name), name, AnimatorControllerParameterType::Int, "SetInteger", value);
}

void Animator::SetInteger(int32_t id, int32_t value) {
    Write(id, {}, AnimatorControllerParameterType::Int, "SetInteger", value);
}

int32_t Animator::GetInteger(std::string_view name) const {
    return Read<int32_t>(StringToHash(name), name, AnimatorControllerParameterType::Int, "GetInteger");
}

int32_t Animator::GetInteger(int32_t id) const {
    return Read<int32_t>(id, {}, AnimatorControllerParameterType::Int, "GetInteger");
}

void Animator::SetFloat(std::string_view name, float value) {
    Write(StringToHash(name), name, AnimatorControllerParameterType::Float, "SetFloat", value);
}

void Animator::SetFloat(int32_t id, float value) {
    Write(id, {}, AnimatorControllerParameterType::Float, "SetFloat", value);
}

float Animator::GetFloat(std::string_view name) const {
    return Read<float>(StringToHash(name), name, AnimatorControllerParameterType::Float, "GetFloat");
}

float Animator::GetFloat(int32_t id) const {
    return Read<float>(id, {}, AnimatorControllerParameterType::Float, "GetFloat");
}

// Jumps to the state at once, past transitions and their conditions, and leaves parameters and
// triggers as they are. Naming the current state restarts it.
void Animator::Play(std::string_view stateName, int32_t layer, float normalizedTime) {
    if (!isInitialized()) {
        Log::Warning("Animator.Play: the animator on '" + gameObject().name() +
                     "' is not running a controller.");
        return;
    }
    // Both -1 and 0 are accepted as the single layer.
    if (layer != -1 && layer != 0) {
        Log::Warning("Animator.Play: there is no layer " + std::to_string(layer) + ".");
        return;
    }
    const int32_t state = machine_->FindState(stateName);
    if (state < 0) {
        Log::Warning("Animator.Play: there is no state '" + std::string(stateName) + "' on '" +
                     gameObject().name() + "'.");
        return;
    }
    // Starting at 0.5 skips earlier events of that pass, while one at exactly 0.5 still fires in
    // the next advance.
    Enter(state, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layer) const {
    if (layer != 0) {
        Log::Warning("Animator.GetCurrentAnimatorStateInfo: there is no layer " + std::to_string(layer) +
                     ".");
        return {};
    }
    // Only the machine is tested, so a disabled animator still reports the state it stopped in.
    if (!machine_) {
        return {};
    }
    const State& state = machine_->states[static_cast<size_t>(machine_->current)];
    // The time is given unwrapped: 2.25 in a looping state is a quarter of the way through its
    // third pass.
    return {state.fullHash, state.shortHash, machine_->normalizedTime, state.length, state.speed, state.loop};
}

}  // namespace Engine
