/*
 * Connects game code to an object's animator, inwards by setting a bool or trigger and outwards by
 * relaying an animation event to listeners.
 */
#include "shell/animation/AnimatorHelpers.h"

#include <algorithm>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/scene/GameObject.h"

void AnimationEventsListener::Awake() {
    Engine::AnimationEventReceiver::Of(gameObject())
        ->AddHandler(EventName, [self = Engine::RefTo(this)](const Engine::AnimationEvent&) {
            if (self) {
                self->AnimationEvent();
            }
        });
}

void AnimationEventsListener::AddListener(Engine::Action<> action) {
    // Removing first keeps the action listed once.
    RemoveListener(action);
    onEvent.push_back(std::move(action));
}

void AnimationEventsListener::RemoveListener(const Engine::Action<>& action) {
    const auto found = std::find(onEvent.begin(), onEvent.end(), action);
    if (found != onEvent.end()) {
        onEvent.erase(found);
    }
}

void AnimationEventsListener::AnimationEvent() {
    // Iterates over a copy, because a listener may add or remove actions and so invalidate
    // iterators of the list.
    const std::vector<Engine::Action<>> listeners = onEvent;
    for (const Engine::Action<>& listener : listeners) {
        listener();
    }
    onEvent.clear();
}

void AnimationBool::Start() {
    animator = GetComponent<Engine::Animator>();
    if (TrueOnStart) {
        Set(true);
    }
    // Reads the animator's real value, so that the comparison in Set starts from it.
    if (animator) {
        cachedValue = animator->GetBool(triggerName);
    }
}

void AnimationBool::Set(bool value) {
    if (!animator || value == cachedValue) {
        return;
    }
    cachedValue = value;
    animator->SetBool(triggerName, value);
}

void AnimationTrigger::Start() {
    animator = GetComponent<Engine::Animator>();
    started = true;
    if (animator) {
        animator->SetTrigger(triggerName);
    }
}

void AnimationTrigger::OnEnable() {
    // Until Start has run, enabling is ignored; otherwise the first enabling could fire the
    // trigger twice.
    if (started && animator) {
        animator->SetTrigger(triggerName);
    }
}
