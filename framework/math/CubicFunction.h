#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace Modules::General {

// A scene component that carries the cubic solver; it has no state of its own.
class CubicFunction : public Engine::Behaviour {
public:
    // The real roots of a*x^3 + b*x^2 + c*x + d = 0 (a must not be 0), in single precision: three roots
    // (trigonometric form) when the discriminant allows, else one, or two when the second is a double
    // root.
    static std::vector<float> Solutions(float a, float b, float c, float d);
};

}  // namespace Modules::General
