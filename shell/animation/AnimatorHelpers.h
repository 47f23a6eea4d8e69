#pragma once

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

// Relays the animation event "AnimationEvent" of its object's animator to listeners, each for one event
// only: a listener that wants the next event adds itself again.
class AnimationEventsListener : public Engine::Behaviour {
public:
    static constexpr const char* EventName = "AnimationEvent";

    // Lists the action once, at the end (an action already listed moves there).
    void AddListener(Engine::Action<> onEvent);
    void RemoveListener(const Engine::Action<>& onEvent);
    // Runs the listed actions in order, then empties the list.
    void AnimationEvent();

    [[nodiscard]] const std::vector<Engine::Action<>>& Listeners() const { return onEvent; }

protected:
    void Awake() override;

private:
    std::vector<Engine::Action<>> onEvent;
};

// Drives one bool parameter of its object's animator, setting it only when the value changes.
class AnimationBool : public Engine::Behaviour {
public:
    void Set(bool value);

    std::string triggerName;
    bool TrueOnStart = false;
    Engine::Ref<Engine::Animator> animator;
    bool cachedValue = false;

protected:
    void Start() override;
};

// Fires a trigger of its object's animator when it starts and each time its object is enabled again.
class AnimationTrigger : public Engine::Behaviour {
public:
    std::string triggerName;
    Engine::Ref<Engine::Animator> animator;

protected:
    void Start() override;
    void OnEnable() override;

private:
    bool started = false;
};
