/*
 * Both timers add up elapsed time while isStarted holds and call FinishTimer once the total is
 * reached; one is stepped by its owner, the other by the engine's Update.
 */
#include "shell/storage/Timer.h"

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"

namespace Vorn {

Timer::Timer(float time, Engine::Action<> onFinish) : totalSeconds(time), onFinish(std::move(onFinish)) {}

void Timer::CustomUpdate(float deltaTime) {
    if (!isStarted) {
        return;
    }
    currentSeconds += deltaTime;
    // With a total of 1 and steps of 0.4, the third step reaches 1.2 and fires; the excess is
    // dropped.
    if (totalSeconds <= currentSeconds) {
        FinishTimer();
    }
}

void Timer::FinishTimer() {
    // Cleared before the callback, so the callback can set it again to restart the timer.
    isStarted = false;
    onFinish();
}

Engine::Ref<AutonomousTimer> AutonomousTimer::Create(float time, Engine::Action<> onFinish,
                                                     const std::optional<std::string>& name) {
    const Engine::Ref<Engine::GameObject> object =
        Engine::GameObject::Create(name && !name->empty() ? *name : "timer");
    Engine::Ref<AutonomousTimer> timer = object->AddComponent<AutonomousTimer>();
    timer->totalSeconds = time;
    timer->currentSeconds = 0.0f;
    timer->onFinish = std::move(onFinish);
    return timer;
}

void AutonomousTimer::FinishTimer() {
    isStarted = false;
    onFinish();
    // Destroyed last, so the object still exists while onFinish runs.
    Engine::Destroy(gameObject());
}

void AutonomousTimer::Update() {
    if (!isStarted) {
        return;
    }
    currentSeconds += Engine::Time::deltaTime();
    if (totalSeconds <= currentSeconds) {
        FinishTimer();
    }
}

}  // namespace Vorn
