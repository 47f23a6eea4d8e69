/*
 * Shows one image at a time for chunk results and lost cream: it grows in, waits and shrinks away.
 * While the view is enabled, both events lead to ShowPerfect, which starts, replaces or ignores an
 * image according to currentType, currentState and currentSequence. Tween callbacks move that
 * state on, and they check a Ref first because the view may be gone by the time they run.
 */
#include "gameplay/level/PerfectsView.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenShortcuts.h"

void PerfectsView::Awake() {
    SetupPerfect(ChunkResultType::None);
}

void PerfectsView::OnEnable() {
    if (!level.Link()) {
        return;
    }
    ILevelFeedback& feedback = *level.Feedback();
    chunkFinishedToken = feedback.LevelPerfects().OnChunkFinishedAction.Add(
        [this](ChunkResultType result) { ShowPerfect(result); });
    creamLostToken = feedback.CreamLostEvent().Add([this] { ShowPerfect(ChunkResultType::Negative); });
}

void PerfectsView::OnDisable() {
    // Feedback() is null once the controller is gone; there is then nothing to unsubscribe from,
    // and only the link and tokens are cleared.
    if (ILevelFeedback* feedback = level.Feedback()) {
        feedback->LevelPerfects().OnChunkFinishedAction.Remove(chunkFinishedToken);
        feedback->CreamLostEvent().Remove(creamLostToken);
    }
    level.Unlink();
    chunkFinishedToken = {};
    creamLostToken = {};
    if (currentSequence) {
        currentSequence->Kill();
        // Set by hand to the values the sequence's completion would have left, so the next enable
        // can show an image again.
        currentType = ChunkResultType::None;
        currentState = PerfectState::None;
        currentSequence = nullptr;
    }
}

void PerfectsView::SetupPerfect(ChunkResultType type) {
    currentType = type;
    if (!perfectImage) {
        return;
    }
    perfectImage->SetColor(Engine::Color::white());
    perfectImage->SetSprite(RandomPerfect(type));
    // Zero scale keeps the new sprite invisible until the show tween grows it.
    perfectImage->transform().SetLocalScale(Engine::Vector3::zero());
}

Engine::Ref<Engine::Sprite> PerfectsView::RandomPerfect(ChunkResultType type) const {
    const std::vector<Engine::Ref<Engine::Sprite>>* sprites = nullptr;
    if (type == ChunkResultType::Positive) {
        sprites = &positivePerfects;
    } else if (type == ChunkResultType::Negative) {
        sprites = &negativePrefects;
    }
    if (sprites == nullptr || sprites->empty()) {
        return {};
    }
    return Engine::Random::Element(*sprites);
}

std::shared_ptr<Engine::Tween> PerfectsView::ScaleImage(float scale, float duration,
                                                        const Engine::AnimationCurve& curve, PerfectState onStart) {
    // Without an image the timing still runs, so the view's states pass as they would.
    std::shared_ptr<Engine::Tween> tween;
    if (perfectImage) {
        tween = Engine::DOScale(perfectImage->transform(), scale, duration);
    } else {
        tween = Engine::Tween::To([] { return 0.0f; }, [](float) {}, 0.0f, duration);
    }
    if (curve.length() > 0) {
        tween->SetEase(curve);
    }
    tween->SetTarget(*this);
    // The state changes when the tween starts, not when it is built. PlayPerfectAnimation builds
    // the hide tween up front, so setting the state directly would report Hiding from the
    // beginning.
    tween->OnStart([self = Engine::RefTo(this), onStart] {
        if (PerfectsView* view = self.Get()) {
            view->currentState = onStart;
        }
    });
    return tween;
}

std::shared_ptr<Engine::Tween> PerfectsView::ShowAnimation() {
    return ScaleImage(1.0f, appearDuration, appearCurve, PerfectState::Showing);
}

std::shared_ptr<Engine::Tween> PerfectsView::HideAnimation() {
    return ScaleImage(0.0f, disappearDuration, disappearCurve, PerfectState::Hiding);
}

void PerfectsView::PlayPerfectAnimation() {
    const auto self = Engine::RefTo(this);
    currentSequence = Engine::Sequence::Create();
    currentSequence->Append(ShowAnimation());
    currentSequence->AppendCallback([self] {
        if (PerfectsView* view = self.Get()) {
            view->currentState = PerfectState::Idling;
        }
    });
    // The wait sits between the two tweens: with 0.3 to appear, a delay of 1.0 and 0.2 to
    // disappear, the image lasts 1.5 seconds.
    currentSequence->AppendInterval(disappearDelay);
    currentSequence->Append(HideAnimation());
    currentSequence->SetTarget(*this);
    currentSequence->OnComplete([self] {
        if (PerfectsView* view = self.Get()) {
            view->currentType = ChunkResultType::None;
            view->currentState = PerfectState::None;
            view->currentSequence = nullptr;
        }
    });
}

void PerfectsView::ShowPerfect(ChunkResultType type) {
    // A repeat of the result on display is dropped, so two lost-cream events in quick succession
    // give one image.
    if (type == currentType) {
        return;
    }
    if (currentSequence) {
        switch (currentState) {
            case PerfectState::Hiding:
                return;
            case PerfectState::Showing:
            case PerfectState::Idling: {
                currentSequence->Kill();
                currentSequence = nullptr;
                // The old image shrinks before the new one is set up, so the sprite never changes
                // at full size. A Negative arriving while a Positive idles therefore appears only
                // after disappearDuration.
                HideAnimation()->OnComplete([self = Engine::RefTo(this), type] {
                    if (PerfectsView* view = self.Get()) {
                        view->SetupPerfect(type);
                        view->PlayPerfectAnimation();
                    }
                });
                return;
            }
            case PerfectState::None:
                SetupPerfect(type);
                PlayPerfectAnimation();
                return;
        }
    }
    // During a replacement currentSequence is null but the state is not None, so further results
    // are ignored here until the new image takes over.
    if (currentState == PerfectState::None) {
        SetupPerfect(type);
        PlayPerfectAnimation();
    }
}
