#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/rendering/ParticleSystem.h"
#include "shell/animation/TimedAnimations.h"

class ShapesChunk;

// Scores one fever section: counts the fever chunks filled better than half and, at the end, turns the count
// into a coin prize, half as much again for a section with every chunk good.
class FeverModeHelper {
public:
    static constexpr float MIN_CHUNK_FILLING = 0.5f;

    // The prize of a finished section.
    struct Result {
        int32_t prizeCoinsCount = 0;
        bool isPerfect = false;
    };

    // Begins scoring a section of that many chunks; false, changing nothing, while one is being scored.
    bool Start(int32_t totalFeverShapesCount);
    // Scores one fever chunk: a good one (filled more than half, while active) is counted, and its caption
    // is the good count over the total ("3/6"); otherwise there is no caption.
    // The chunk itself does not change the score.
    std::optional<std::string> OnChunkFinished(const ShapesChunk* chunk, float filling);
    // Ends the section: the good count as the prize, times 1.5 (whole coins) when every chunk was good.
    // Nothing when no section is being scored.
    Result Finish();

    bool IsActuallyEnabled() const { return isActuallyEnabled; }
    int32_t TotalFeverShapesCount() const { return totalFeverShapesCount; }
    int32_t GoodFillingCount() const { return goodFillingCount; }

private:
    bool isActuallyEnabled = false;
    int32_t totalFeverShapesCount = 0;
    int32_t goodFillingCount = 0;
};

// The HUD's fever texts: the start caption, and at the end the "good" or "perfect" caption with particles.
class FeverUIHelper : public Engine::Behaviour {
public:
    void PlayStart();
    // coinsCount does not change what is shown; onFinish runs at once.
    void PlayFinish(int32_t coinsCount, bool isPerfect, const Engine::Action<>& onFinish);

    Engine::Ref<CurveAnimatedScale> feverTextsAnimation;
    Engine::Ref<Engine::GameObject> feverText_Good;
    Engine::Ref<Engine::GameObject> feverText_Perfect;
    Engine::Ref<CurveAnimatedScale> feverStartTextsAnimation;
    Engine::Ref<Engine::ParticleSystem> feverParticles;
    // Set in the editor to preview the perfect result once.
    bool DebugPlay = false;

protected:
    void Start() override;
    void Update() override;
};
