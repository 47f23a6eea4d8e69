/*
 * Runs the settings window. Awake chooses the layout and wires the buttons, Show refreshes the
 * tints and activates the panel, and each switch handler changes its setting, re-tints the icon,
 * gives click feedback and reports the new state. The sound state lives in the game's SoundHelper,
 * while the vibration state is a static cache over the preferences, shared by all panels. Env and
 * its services are looked up at each use and may be absent, in which case that step is skipped.
 */
#include "shell/settings/OptionsPanel.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "framework/contracts/IPrivacyManager.h"
#include "framework/prefs/CustomPrefs.h"
#include "framework/services/Services.h"
#include "shell/env/Env.h"
#include "shell/rooms/GameplayControllerBase.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/RoomManager.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundHelper.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"

namespace {

using Modules::General::Services;
using Modules::General::Abstraction::IPrivacyManager;

constexpr const char* kLinkFailedMessage = "Something went wrong";

// The game's sound facade, or none before the game has made it.
SoundHelper* GameSound() {
    // The pointer is borrowed from Env: use it within the call and do not store it.
    const std::shared_ptr<Env>& env = Env::Instance();
    return env != nullptr ? env->Sound().get() : nullptr;
}

RoomManager* Rooms() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env != nullptr ? env->Rooms().get() : nullptr;
}

void PlayClick() {
    if (SoundHelper* sound = GameSound()) {
        sound->PlaySound(AudioKeys::UI::Click, false);
    }
}

void PlayMusic(std::string_view music) {
    if (SoundHelper* sound = GameSound()) {
        sound->PlayMusic(music);
    }
}

// A light pulse, when the player allows vibration.
void LightHaptic() {
    if (OptionsPanel::IsVibroEnabled()) {
        Engine::Haptics::Play(Engine::HapticType::LightImpact);
    }
}

void SendPopup(const std::string& result) {
    if (const std::shared_ptr<Env>& env = Env::Instance()) {
        env->SendPopup("settings", "click_button", result);
    }
}

void SendSettings(const std::string& action) {
    if (const std::shared_ptr<Env>& env = Env::Instance()) {
        env->SendSettings(action);
    }
}

// Accepts an empty reference, which the late answer to the terms request relies on once the panel
// is gone.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Runs the panel's handler on a click while the panel lives.
void Wire(const Engine::Ref<Engine::Button>& button, OptionsPanel& panel, void (*handler)(OptionsPanel&)) {
    if (!button) {
        return;
    }
    // Each call adds another listener and removes none, so a button wired twice runs its handler
    // twice. The handler is a plain function pointer, so it can capture nothing and gets the panel
    // as its argument.
    button->onClick.Add([self = Engine::RefTo(&panel), handler] {
        if (self) {
            handler(*self);
        }
    });
}

void PlaceBackground(const Engine::Ref<Engine::Image>& background, float height) {
    if (!background) {
        return;
    }
    // Only the height differs between the two layouts; the width is read back and kept.
    if (Engine::RectTransform* rect = background->rectTransform()) {
        rect->SetSizeDelta({rect->sizeDelta().x, height});
    }
    background->transform().SetLocalPosition({0.0f, -43.76f, 0.0f});
}

void PlaceButtons(const Engine::Ref<Engine::VerticalLayoutGroup>& group, int32_t paddingTop, float spacing) {
    if (!group) {
        return;
    }
    // Changes a copy and sets it back, so the left, right and bottom padding stay as they were.
    Engine::RectOffset padding = group->padding();
    padding.top = paddingTop;
    group->SetPadding(padding);
    group->SetSpacing(spacing);
    group->transform().SetLocalPosition({0.0f, -100.0f, 0.0f});
}

}  // namespace

// None means not read yet, which a plain bool could not tell apart from switched off.
std::optional<bool> OptionsPanel::isVibroEnabled;

bool OptionsPanel::IsVibroEnabled() {
    if (!isVibroEnabled) {
        isVibroEnabled = Modules::General::CustomPrefs::GetBool(VIBRO_KEY, true);
    }
    return *isVibroEnabled;
}

void OptionsPanel::SetIsVibroEnabled(bool value) {
    // The cache is updated along with the stored value, so IsVibroEnabled gives the new answer at
    // once without reading the preferences again.
    isVibroEnabled = value;
    Modules::General::CustomPrefs::SetBool(VIBRO_KEY, value, true);
}

void OptionsPanel::ResetIsVibroEnabledCache() {
    isVibroEnabled.reset();
}

void OptionsPanel::Awake() {
    InitForTermsAndPrivacy();
    // The lambdas are written inside a member function, which is what lets them call the private
    // handlers.
    Wire(Close, *this, [](OptionsPanel& panel) { panel.OnCloseClick(); });
    Wire(_vibro, *this, [](OptionsPanel& panel) { panel.OnVibroClick(); });
    Wire(_sound, *this, [](OptionsPanel& panel) { panel.OnSoundClick(); });
}

void OptionsPanel::Show() {
    // Both tints are refreshed before the panel becomes visible, as the settings may have changed
    // while it was hidden.
    UpdateSoundColor();
    UpdateVibroColor();
    gameObject().SetActive(true);
    SendPopup("show");
}

void OptionsPanel::UpdateSoundColor() {
    // Without the game's sound there is no state to show, so the icon keeps its colour.
    const SoundHelper* sound = GameSound();
    if (_soundIcon && sound != nullptr) {
        _soundIcon->SetColor(sound->IsSoundEnabled() ? _onColor : _offColor);
    }
}

void OptionsPanel::UpdateVibroColor() {
    if (_vibroIcon) {
        _vibroIcon->SetColor(IsVibroEnabled() ? _onColor : _offColor);
    }
}

void OptionsPanel::InitForTermsAndPrivacy() {
    const auto privacy = Services::GetService<IPrivacyManager>();
    // The tall layout needs the button, the privacy manager and its consent to show the link; if
    // one is missing, the compact one is used. With the extra button the background grows from
    // 1200 to 1400, the spacing shrinks from 150 to 100 and the top padding of -110 starts the
    // column higher.
    if (_termsAndPrivacy && privacy != nullptr && privacy->IsPrivacyButtonAvailable()) {
        _termsAndPrivacy->gameObject().SetActive(true);
        Wire(_termsAndPrivacy, *this, [](OptionsPanel& panel) { panel.OnTermsAndPrivacyButtonClick(); });
        PlaceBackground(_backgroundImage, 1400.0f);
        PlaceButtons(buttonsLayoutGroup, -110, 100.0f);
        return;
    }
    if (_termsAndPrivacy) {
        _termsAndPrivacy->gameObject().SetActive(false);
    }
    PlaceBackground(_backgroundImage, 1200.0f);
    PlaceButtons(buttonsLayoutGroup, 0, 150.0f);
}

void OptionsPanel::OnTermsAndPrivacyButtonClick() {
    // Checked before the busy indicator goes on, so an offline click changes nothing on screen and
    // sends no event.
    if (Engine::Application::internetReachability() == Engine::NetworkReachability::NotReachable) {
        return;
    }
    const auto privacy = Services::GetService<IPrivacyManager>();
    if (privacy == nullptr) {
        Engine::Log::Warning("The terms link cannot be fetched: there is no privacy manager");
        return;
    }
    // Switched on before the request: if the answer came within the call, switching it on
    // afterwards would leave it showing.
    SetActive(loading, true);
    // The answer may come after the panel is gone; the busy indicator and the link do not need it.
    privacy->GetTermsAndPolicyURI([busy = loading](bool success, const std::string& link) {
        SetActive(busy, false);
        if (success) {
            Engine::Application::OpenURL(link);
            return;
        }
        if (const std::shared_ptr<Env>& env = Env::Instance(); env != nullptr && env->UI() != nullptr) {
            env->UI()->Messages().ShowInfoBox(kLinkFailedMessage, {});
        }
    });
    // Reports that the link was requested, whether or not it can be opened later.
    SendSettings("click_terms");
}

void OptionsPanel::OnCloseClick() {
    // Writes out the preferences when the window closes, including changes made while it was open.
    Engine::PlayerPrefs::Save();
    PlayClick();
    LightHaptic();
    gameObject().SetActive(false);
    // Only in the gameplay room is there play to resume, so gameplay and its music are started
    // again here; over another room, closing just hides the panel.
    if (const RoomManager* rooms = Rooms(); rooms != nullptr && rooms->GameplayRoom() != nullptr) {
        GameplayControllerBase::SetIsGameplayActive(true);
        PlayMusic(AudioKeys::Music::MusicGameplay);
    }
    SendPopup("close");
}

void OptionsPanel::OnVibroClick() {
    // The setting is flipped first, so everything below reads the new value. Going from off to on
    // gives a pulse as confirmation and sends "vibro_on"; going from on to off gives no pulse and
    // sends "vibro_off".
    SetIsVibroEnabled(!IsVibroEnabled());
    UpdateVibroColor();
    if (IsVibroEnabled()) {
        Engine::Haptics::Play(Engine::HapticType::LightImpact);
    }
    PlayClick();
    SendSettings(IsVibroEnabled() ? "vibro_on" : "vibro_off");
}

void OptionsPanel::OnSoundClick() {
    SoundHelper* sound = GameSound();
    if (sound == nullptr) {
        Engine::Log::Warning("The sound switch needs the game's sound, which is not there yet");
        return;
    }
    // From here on IsSoundEnabled gives the new state, which the tint, the click and the event
    // name all depend on.
    sound->SetIsSoundEnabled(!sound->IsSoundEnabled());
    UpdateSoundColor();
    // Music is requested here only in the metagame room; in the gameplay room OnCloseClick does it
    // when play resumes.
    if (const RoomManager* rooms = Rooms(); rooms != nullptr && rooms->MetagameRoom() != nullptr) {
        PlayMusic(AudioKeys::Music::MusicMetagame);
    }
    PlayClick();
    LightHaptic();
    SendSettings(sound->IsSoundEnabled() ? "sound_on" : "sound_off");
}
