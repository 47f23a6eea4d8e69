#pragma once

#include <optional>

#include "engine/math/Bounds.h"
#include "engine/rendering/Renderer.h"

namespace Engine {

// Draws the particles of the ParticleSystem on the same object. Stretched particles are drawn lengthScale
// times as long as they are wide; headless, nothing is drawn and the value is only kept.
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer() = default;

    float lengthScale() const { return lengthScale_; }
    void SetLengthScale(float value) { lengthScale_ = value; }

protected:
    // Particles have no fixed shape to bound.
    std::optional<Bounds> localBounds() const override { return std::nullopt; }

private:
    friend void RegisterRenderingTypes();

    float lengthScale_ = 2.0f;
};

}  // namespace Engine
