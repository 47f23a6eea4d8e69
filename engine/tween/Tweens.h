#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace Engine {

// The tween manager: every tween that is not nested in a sequence, advanced once per frame in the engine's
// frame step (right after Update, see SceneRuntime::RunFrame) by the scaled or unscaled frame time, in the
// order they were created. A tween made before the step (in Update, or between frames) first advances in
// that frame's step; one made during the step, by a callback, in the next frame's. Main thread only.
class Tweens {
public:
    // Kills the tweens of that target (completing them first when asked); returns how many.
    static int32_t Kill(const Object& target, bool complete = false);
    static int32_t Kill(const TweenId& id, bool complete = false);
    // Completes the tweens of that target that can complete (not the endless ones); returns how many.
    static int32_t Complete(const Object& target);
    static int32_t Complete(const TweenId& id);
    static int32_t KillAll(bool complete = false);
    // Whether an active tween of that target is playing.
    static bool IsTweening(const Object& target);
    // The tweens that are active, nested ones not counted.
    static int32_t TotalActiveTweens();

    // Drops every tween without callbacks: the state at start-up, for test fixtures and shutdown.
    static void Reset();

private:
    friend class Tween;
    friend class SceneRuntime;
    friend class Sequence;

    static void Add(std::shared_ptr<Tween> tween);
    static void Update();
};

}  // namespace Engine
