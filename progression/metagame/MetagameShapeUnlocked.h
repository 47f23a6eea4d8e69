#pragma once

#include <cstdint>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

// A copy of a widget that shows the last received shape, waits, then flies its icon to a target while
// the icon shrinks and the background's colour fades, and goes away.
class MetagameShapeUnlocked : public Engine::Behaviour {
public:
    enum class State : int32_t { None = 0, Awaitig = 1, Moving = 2 };

    // A copy of the widget beside it, of its size and scale at local z 0, shown with onFinish.
    static Engine::Ref<MetagameShapeUnlocked> CreateMetagameShapeUnlockedPopup(
        const Engine::Ref<MetagameShapeUnlocked>& widget, Engine::Action<> onFinish);
    void Show(Engine::Action<> onFinish);
    void UpdateView();

    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Image> GrayBack;
    Engine::Color StartBackColor;
    Engine::Color EndBackColor;
    Engine::Ref<Engine::Transform> TargetIconPosition;
    float AwaitingTime = 1.0f;
    float MovingTime = 0.5f;
    float TargetRescale = 0.5f;

    State currentState = State::None;
    float timer = 0.0f;
    Engine::Vector2 initialSize;
    Engine::Vector3 initialPosition;
    Engine::Action<> onFinish;

protected:
    void Update() override;
};
