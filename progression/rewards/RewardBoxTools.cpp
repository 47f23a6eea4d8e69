/*
 * Gives the reward boxes null-tolerant access to the game's services. Most helpers fetch the
 * current Env, test it and the service they need, and then act, do nothing or return a neutral
 * result, so a box can run without a full game around it. Ads go to the registered ad manager and
 * events to the analytics hub instead. No state is kept here.
 */
#include "progression/rewards/RewardBoxTools.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "shell/advertising/AdvertisingManagerFrostwell.h"
#include "shell/env/Env.h"
#include "shell/vorn/BehaviourBase.h"
#include "shell/vorn/IAnalytics.h"
#include "shell/env/GameplayRules.h"
#include "shell/sound/SoundHelper.h"
#include "shell/ui/UIManager.h"

namespace RewardBoxTools {

void PlaySound(std::string_view key) {
    const std::shared_ptr<Env>& env = Env::Instance();
    if (env != nullptr && env->Sound() != nullptr) {
        env->Sound()->PlaySound(key, false);
    }
}

// Missing settings count as on, while SoundEnabled counts a missing facade as off.
bool EffectsEnabled() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env == nullptr || env->Rules() == nullptr || env->Rules()->Effects.Value();
}

bool SoundEnabled() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env != nullptr && env->Sound() != nullptr && env->Sound()->IsSoundEnabled();
}

// Clearing first removes particles left from an earlier run, so a replay starts empty.
void Replay(const Engine::Ref<Engine::ParticleSystem>& particles) {
    if (particles) {
        particles->Clear();
        particles->Play();
    }
}

void ShowFitted(const Engine::Ref<Engine::Image>& image, const Engine::Ref<Engine::Sprite>& sprite) {
    if (!image) {
        return;
    }
    image->SetSprite(sprite);
    Engine::RectTransform* rect = image->rectTransform();
    // Without a sprite the image is emptied but keeps its size. The width test also prevents a
    // division by zero. Example: a 200 wide image given a 100 by 50 sprite becomes 200 * 50 / 100
    // = 100 high.
    if (sprite && rect != nullptr && sprite->rect().width > 0.0f) {
        const float width = rect->sizeDelta().x;
        rect->SetSizeDelta({width, width * sprite->rect().height / sprite->rect().width});
    }
}

UIOverlay::OverlayInstancePtr CoverScreen(const Engine::Ref<Engine::Object>& owner,
                                          UIOverlay::OverlayInstance::ReachedAction onReached) {
    const std::shared_ptr<Env>& env = Env::Instance();
    if (env == nullptr || env->UI() == nullptr) {
        return nullptr;
    }
    return env->UI()->Overlay().Set(owner, kTransitionColor, false, std::move(onReached));
}

void ShowAd(Modules::General::Abstraction::AdModule module, const std::string& placement,
            Engine::Action<Modules::General::Abstraction::AdActionResultType> callback) {
    const auto manager = Modules::Advertising::AdvertisingManagerFrostwell::RegisteredManager();
    // The callback runs inside this call here, so the caller must be ready for an answer before
    // ShowAd returns.
    if (manager == nullptr) {
        callback(Modules::General::Abstraction::AdActionResultType::NotAvailable);
        return;
    }
    manager->TryShowAdByModule(module, placement, std::move(callback));
}

void SendAnalytics(const std::string& eventName, Vorn::Dictionary parameters) {
    if (const std::shared_ptr<Vorn::IAnalytics> analytics = Vorn::BehaviourBase::Analytics()) {
        analytics->SendEvent(eventName, parameters);
    }
}

// The pointer is borrowed from Env and may be null; callers test it and must not delete it.
Inventory* TheInventory() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env != nullptr ? env->Inventory().get() : nullptr;
}

ContentManager* TheContent() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env != nullptr ? env->Content().get() : nullptr;
}

}  // namespace RewardBoxTools
