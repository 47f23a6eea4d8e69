#pragma once

#include <cstdint>

namespace Engine {

// The shape of a tween's progress over its normalised time. Tweens default to OutQuad, sequences to
// Linear; the Back and Elastic eases overshoot the end value on the way.
enum class Ease : int32_t {
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InElastic = 23,
    OutElastic = 24,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    OutBounce = 30,
};

// How the loops of a tween follow each other: each from the start, forward then backward, or each
// from where the previous ended (the change added once per loop).
enum class LoopType : int32_t { Restart = 0, Yoyo = 1, Incremental = 2 };

class Easing {
public:
    // The eased progress at normalised time t (0 gives 0 and 1 gives 1 for every ease).
    static float Evaluate(Ease ease, float t);
};

}  // namespace Engine
