#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/resources/ScriptableObject.h"

namespace Engine {

enum class AnimatorControllerParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

// If and IfNot test a bool (If also a trigger); Greater and Less a float or an int; Equals and NotEqual
// an int, against the threshold.
enum class AnimatorConditionMode : int32_t {
    If = 1,
    IfNot = 2,
    Greater = 3,
    Less = 4,
    Equals = 6,
    NotEqual = 7
};

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A move from one state (`from`; empty for any state) to another, taken in the first animator update in
// which every condition holds and, with an exit time, the source state has reached that normalised time.
// In a looping state an exit time below 1 comes round once per loop; otherwise it holds from that time on.
// The triggers among the conditions are used up by the move. Moves are instant.
struct AnimatorStateTransition {
    std::string from;
    std::string to;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // For a move from any state: whether it may restart the state it would leave.
    bool canTransitionToSelf = false;
    std::vector<AnimatorCondition> conditions;
};

// A state of the machine: its clip's length in seconds, a speed factor, whether it loops, and the events
// raised at normalised times of it.
struct AnimatorState {
    std::string name;
    float length = 1.0f;
    float speed = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;
};

// The state machine of an Animator, as data: one layer of states with a default state (the first when
// none is named), the transitions between them and the parameters they test. An animator reads it when
// it is enabled or given the controller, and reports there what it cannot use.
class AnimatorController : public ScriptableObject {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::string defaultState;
    std::vector<AnimatorStateTransition> transitions;
};

}  // namespace Engine
