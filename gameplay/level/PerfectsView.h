#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "gameplay/level/LevelFeedback.h"
#include "gameplay/level/PerfectsController.h"

// The HUD picture that pops up for each chunk result and each loss of cream: a random "perfect" or "miss"
// sprite that grows, stays a moment and shrinks. A result of the kind already shown does not restart it; a
// new kind during the picture's idle time hides the old one first.
class PerfectsView : public Engine::Behaviour {
public:
    using ChunkResultType = PerfectsController::ChunkResultType;
    enum class PerfectState : int32_t { None = 0, Showing = 1, Idling = 2, Hiding = 3 };

    void ShowPerfect(ChunkResultType type);
    void SetupPerfect(ChunkResultType type);
    void PlayPerfectAnimation();
    // A random sprite of the kind's list; none for None or an empty list.
    Engine::Ref<Engine::Sprite> RandomPerfect(ChunkResultType type) const;
    std::shared_ptr<Engine::Tween> ShowAnimation();
    std::shared_ptr<Engine::Tween> HideAnimation();

    ChunkResultType CurrentType() const { return currentType; }
    PerfectState CurrentState() const { return currentState; }
    const std::shared_ptr<Engine::Sequence>& CurrentSequence() const { return currentSequence; }

    Engine::Ref<Engine::Image> perfectImage;
    std::vector<Engine::Ref<Engine::Sprite>> positivePerfects;
    std::vector<Engine::Ref<Engine::Sprite>> negativePrefects;
    Engine::AnimationCurve appearCurve;
    float appearDuration = 0.3f;
    Engine::AnimationCurve disappearCurve;
    float disappearDuration = 0.3f;
    float disappearDelay = 1.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Engine::Tween> ScaleImage(float scale, float duration, const Engine::AnimationCurve& curve,
                                              PerfectState onStart);

    ChunkResultType currentType = ChunkResultType::None;
    PerfectState currentState = PerfectState::None;
    std::shared_ptr<Engine::Sequence> currentSequence;
    LevelFeedbackLink level;
    Engine::EventToken chunkFinishedToken;
    Engine::EventToken creamLostToken;
};
