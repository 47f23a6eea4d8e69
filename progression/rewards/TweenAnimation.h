#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "shell/vorn/BehaviourBase.h"

// A tween authored in a template: it scales or turns its own object to an end value, looping as set,
// and starts when the owning code plays it. Its tween has this component as target and dies with it.
class TweenAnimation : public Vorn::BehaviourBase {
public:
    enum class AnimationType : int32_t { Scale = 0, Rotate = 1 };

    // Starts the tween from the object's current pose; a running one is killed first.
    void DOPlay();
    // Kills the running tween where it stands.
    void Stop();
    [[nodiscard]] bool IsPlaying() const { return playing; }

    AnimationType animationType = AnimationType::Scale;
    Engine::Vector3 endValue{1.0f, 1.0f, 1.0f};
    float duration = 1.0f;
    // -1 loops for ever.
    int32_t loops = -1;
    Engine::LoopType loopType = Engine::LoopType::Yoyo;
    Engine::AnimationCurve easeCurve;

protected:
    void OnDestroy() override;

private:
    bool playing = false;
};
