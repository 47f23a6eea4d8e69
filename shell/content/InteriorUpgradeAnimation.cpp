/*
 * Animates a piece's vertical scale and overlay strength frame by frame. Play, or a caller writing
 * the same fields, sets the state and rewinds the timer; Update then advances the matching curve,
 * applies the transform and returns to Staying at the end. Awake must have run first, because it
 * caches the curve lengths that decide when an animation is over.
 */
#include "shell/content/InteriorUpgradeAnimation.h"

#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace {

// The collapsed height a piece starts its creating animation from.
constexpr float kCollapsedScale = 0.000001f;

// Gives 0 for an empty or zero-length curve instead of dividing by zero.
float Reciprocal(float length) {
    return length > 0.0f ? 1.0f / length : 0.0f;
}

}  // namespace

InteriorUpgradeAnimation::MaterialDescription::MaterialDescription(std::shared_ptr<Engine::Material> material)
    : Material(std::move(material)) {
    if (Material) {
        Material->SetColor(OVERLAPPED_COLOR_FIELD_NAME, OVERLAPPED_COLOR());
    }
}

void InteriorUpgradeAnimation::Awake() {
    creatingAnimationLength = CreatingScaleCurve.LastKeyTime();
    un_creatingAnimationLength = Reciprocal(creatingAnimationLength);
    destroyingAnimationLength = DestroyScaleCurve.LastKeyTime();
    un_destroyingAnimationLength = Reciprocal(destroyingAnimationLength);
}

void InteriorUpgradeAnimation::Play(State newState, Engine::Action<> finish) {
    state = newState;
    timer = 0.0f;
    onFinish = std::move(finish);
    if (newState == State::Creating) {
        // Applied at once so that the piece is not seen at full height before the first Update.
        // The position matches Update's formula, since 1 - scale is practically 1 here.
        transform().SetLocalScale({1.0f, kCollapsedScale, 1.0f});
        transform().SetLocalPosition({0.0f, pivot.y, 0.0f});
    }
}

void InteriorUpgradeAnimation::SetStepValues(float step) {
    for (auto& [renderer, description] : renderers) {
        for (MaterialDescription& material : description.Materials) {
            if (material.Material) {
                // Squaring weakens the overlay faster near the end of a fade: step 0.5 gives 0.25.
                material.Material->SetFloat(MaterialDescription::OVERLAPPED_POWER_FIELD_NAME, step * step);
            }
        }
    }
}

void InteriorUpgradeAnimation::ReadMaterials() {
    renderers.clear();
    for (const Engine::Ref<Engine::MeshRenderer>& renderer :
         gameObject().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        RendererDescription description{renderer, {}};
        for (std::shared_ptr<Engine::Material>& material : renderer->materials()) {
            description.Materials.emplace_back(std::move(material));
        }
        // Null materials stay in the description and are skipped when values are set.
        renderers.emplace(renderer.Get(), std::move(description));
    }
    renderersRead = true;
}

bool InteriorUpgradeAnimation::Advance(const Engine::AnimationCurve& curve, float length, float reciprocal,
                                       bool growing) {
    if (!renderersRead) {
        ReadMaterials();
    }
    timer += Engine::Time::deltaTime();
    scale = curve.Evaluate(timer);
    // A curve without length is over at once.
    const float progress = length > 0.0f ? Engine::Mathf::Clamp01(timer * reciprocal) : 1.0f;
    // With length 2 and timer 0.5 progress is 0.25, so a growing piece gets step 0.75 and power
    // 0.5625, a shrinking one 0.0625.
    SetStepValues(growing ? 1.0f - progress : progress);
    return timer >= length;
}

void InteriorUpgradeAnimation::Update() {
    if (state == State::Staying) {
        return;
    }
    const bool creating = state == State::Creating;
    const bool done =
        creating ? Advance(CreatingScaleCurve, creatingAnimationLength, un_creatingAnimationLength, true)
                 : Advance(DestroyScaleCurve, destroyingAnimationLength, un_destroyingAnimationLength, false);
    transform().SetLocalScale({1.0f, scale, 1.0f});
    // Keeps the height pivot.y fixed: with pivot.y 2 and scale 0.25 the offset is 1.5, and 1.5 + 2
    // * 0.25 is 2 again. Local x and z are overwritten with 0.
    transform().SetLocalPosition({0.0f, pivot.y * (1.0f - scale), 0.0f});
    if (done) {
        // Must precede the callback; resetting afterwards would cancel an animation the callback
        // had just started.
        state = State::Staying;
        // Taken out first: the callback may start the next animation.
        Engine::Action<> finish = std::move(onFinish);
        onFinish = {};
        if (finish) {
            finish();
        }
    }
}
