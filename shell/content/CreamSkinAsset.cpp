/*
 * Prepares a cream skin for use by caching evenly spaced samples of its amplitude curve and by
 * tinting particle effects.
 */
#include "shell/content/CreamSkinAsset.h"

#include "engine/rendering/ParticleSystem.h"

void CreamSkinAsset::PrecalculateAmps(int32_t segsCount) {
    if (segsCount == precalculatedSegs_) {
        return;
    }
    precalculatedSegs_ = segsCount;
    precalculatedAmps_.assign(static_cast<size_t>(std::max(segsCount, 0)), 0.0f);
    for (int32_t i = 0; i < segsCount; ++i) {
        // With 4 segments the curve is read at 0, 0.25, 0.5 and 0.75, not at 1.
        precalculatedAmps_[static_cast<size_t>(i)] =
            AmplitudeCurve.Evaluate(static_cast<float>(i) / static_cast<float>(segsCount));
    }
}

void CreamSkinAsset::SetMainColorToParticles(const Engine::GameObject& root) const {
    for (const auto& particles : root.GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        particles->main().startColor = FXColor;
    }
}
