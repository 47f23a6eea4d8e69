#pragma once

#include <optional>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Vorn {

// A countdown its owner drives: it fires onFinish once, when the time is used up or FinishTimer is called.
class Timer {
public:
    Timer(float time, Engine::Action<> onFinish);

    // Adds the time step; stops and fires when the total is reached. Nothing once stopped.
    void CustomUpdate(float deltaTime);
    // Stops and fires at once.
    void FinishTimer();
    [[nodiscard]] float CurrentProgress() const { return currentSeconds / totalSeconds; }

    float totalSeconds = 0.0f;
    float currentSeconds = 0.0f;
    Engine::Action<> onFinish;
    bool isStarted = true;
};

// A countdown on a scene object of its own, driven by the scaled frame time (so a paused game stops it):
// when it runs out it fires onFinish and destroys its object. It is not kept across scene loads.
class AutonomousTimer : public Engine::Behaviour {
public:
    // A new top-level object named `name` ("timer" when none or empty) with a started timer.
    static Engine::Ref<AutonomousTimer> Create(float time, Engine::Action<> onFinish,
                                               const std::optional<std::string>& name = std::nullopt);

    // Stops, fires onFinish and destroys the timer's object.
    void FinishTimer();
    [[nodiscard]] float CurrentProgress() const { return currentSeconds / totalSeconds; }

    float totalSeconds = 0.0f;
    float currentSeconds = 0.0f;
    Engine::Action<> onFinish;
    bool isStarted = true;

protected:
    void Update() override;
};

}  // namespace Vorn
