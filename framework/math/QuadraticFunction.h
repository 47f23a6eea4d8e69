#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace Modules::General {

// A scene component that carries the quartic solver (named so, though its equation is of the fourth
// degree); it has no state of its own.
class QuadraticFunction : public Engine::Behaviour {
public:
    // The four roots of the monic quartic x^4 + b*x^3 + c*x^2 + d*x + e = 0 by Ferrari's method, in single
    // precision; `a` is not used. A root that is not real comes out as NaN.
    static std::vector<float> Solutions(float a, float b, float c, float d, float e);
};

}  // namespace Modules::General
