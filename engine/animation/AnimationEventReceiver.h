#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {

class GameObject;

// An event of an animator state: at normalised time `time` of the state, the handlers named functionName
// on the animator's object run with the event.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
};

// The handlers of an object's animation events, by function name. Code on the object adds its handlers
// here (AnimationEventReceiver::Of(gameObject()).AddHandler("OnHit", ...)); the object's Animator calls
// them. A receiver takes no part in the frame, so it receives while its object is active.
class AnimationEventReceiver : public Component {
public:
    using Handler = Action<const AnimationEvent&>;

    AnimationEventReceiver() = default;

    // The object's receiver, added when it has none.
    static Ref<AnimationEventReceiver> Of(GameObject& object);

    void AddHandler(std::string functionName, Handler handler);
    // Removes the most recently added handler of that name with the handler's identity.
    bool RemoveHandler(std::string_view functionName, const Handler& handler);
    // Runs the handlers of the event's function, in the order added (those added meanwhile next time);
    // false when there is none.
    bool Receive(const AnimationEvent& event);

private:
    std::vector<std::pair<std::string, Handler>> handlers_;
};

}  // namespace Engine
