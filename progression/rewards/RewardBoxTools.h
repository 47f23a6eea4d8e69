#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/contracts/AdActionResultType.h"
#include "framework/contracts/AdModule.h"
#include "shell/ui/UIOverlay.h"
#include "shell/vorn/Boxed.h"

class ContentManager;
class Inventory;

// What the reward boxes share: their overlay colour, the sounds, the effects switch and their icons.
namespace RewardBoxTools {

// The colour of every overlay that covers a hand-over between boxes or a room switch.
inline constexpr Engine::Color kTransitionColor = UIOverlay::TransitionColor;

// Shows or hides the object, or the object a component sits on; a missing reference is left alone, as
// templates may leave optional parts out.
inline void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

template <class T>
void SetShown(const Engine::Ref<T>& component, bool shown) {
    if (component) {
        component->gameObject().SetActive(shown);
    }
}

// Plays a one-shot sound through the game's sound facade, when there is one.
void PlaySound(std::string_view key);
// The effects switch of the play settings (on without an Env).
bool EffectsEnabled();
// The sound switch of the game's sound facade.
bool SoundEnabled();
// Clears and plays the particle system, when there is one.
void Replay(const Engine::Ref<Engine::ParticleSystem>& particles);
// Shows the sprite in the image, keeping the image's width and taking the height of the sprite's aspect.
void ShowFitted(const Engine::Ref<Engine::Image>& image, const Engine::Ref<Engine::Sprite>& sprite);
// Requests the shared overlay in the transition colour; none without an Env.
UIOverlay::OverlayInstancePtr CoverScreen(const Engine::Ref<Engine::Object>& owner,
                                          UIOverlay::OverlayInstance::ReachedAction onReached);

// Asks the registered ad manager for an ad; without one the callback gets NotAvailable at once.
void ShowAd(Modules::General::Abstraction::AdModule module, const std::string& placement,
            Engine::Action<Modules::General::Abstraction::AdActionResultType> callback);
// Sends an event through the game's analytics hub, when there is one.
void SendAnalytics(const std::string& eventName, Vorn::Dictionary parameters);

Inventory* TheInventory();
ContentManager* TheContent();

}  // namespace RewardBoxTools
