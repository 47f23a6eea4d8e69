/*
 * Plays an interior piece's arrival and removal by handing the work to its
 * InteriorUpgradeAnimation, with a detached particle effect on arrival.
 */
#include "shell/content/InteriorObjectAsset.h"

#include "engine/scene/Objects.h"
#include "shell/content/InteriorUpgradeAnimation.h"
#include "shell/storage/Timer.h"

namespace {

constexpr float kFxLifetime = 2.0f;

}  // namespace

void InteriorObjectAsset::Awake() {
    if (FX) {
        FX->gameObject().SetActive(false);
    }
}

void InteriorObjectAsset::PlayCreating(Engine::Action<> onFinish) {
    // Runs before the animation lookup, so a piece without an animation still shows its effect.
    MakeFX(FX);
    if (const auto animation = GetComponentInChildren<InteriorUpgradeAnimation>()) {
        // The callback is handed over and the method returns, so onFinish runs later from the
        // animation's Update and not a second time below.
        animation->Play(InteriorUpgradeAnimation::State::Creating, std::move(onFinish));
        return;
    }
    if (onFinish) {
        onFinish();
    }
}

void InteriorObjectAsset::PlayDestroying(Engine::Action<> onFinish) {
    if (const auto animation = GetComponentInChildren<InteriorUpgradeAnimation>()) {
        // Unlike creating, this leaves the transform alone; the next Update takes the scale from
        // the destroy curve.
        animation->state = InteriorUpgradeAnimation::State::Destroying;
        animation->timer = 0.0f;
        animation->onFinish = std::move(onFinish);
        return;
    }
    if (onFinish) {
        onFinish();
    }
}

void InteriorObjectAsset::MakeFX(const Engine::Ref<Engine::ParticleSystem>& fx) {
    if (!fx) {
        return;
    }
    Engine::Transform& effect = fx->transform();
    const Engine::Ref<Engine::GameObject> holder = Engine::GameObject::Create("FX");
    holder->transform().SetPositionAndRotation(effect.position(), effect.rotation());
    holder->transform().SetLocalScale(effect.localScale());
    effect.SetParent(&holder->transform(), true);
    fx->gameObject().SetActive(true);
    const Engine::Ref<Engine::GameObject> effectObject = Engine::RefTo(&fx->gameObject());
    // The timer's callback captures its own reference to the effect's object and needs nothing
    // from the piece.
    Vorn::AutonomousTimer::Create(kFxLifetime, [effectObject] { Engine::Destroy(effectObject); });
}
