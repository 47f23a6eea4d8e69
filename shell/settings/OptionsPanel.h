#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"

// The settings window of the main menu and the gameplay screen: the sound and vibration switches, the
// terms-and-privacy link and a close button. Its vibration switch is also the game-wide answer to whether
// the device may vibrate. Main thread only.
class OptionsPanel : public Engine::Behaviour {
public:
    static constexpr std::string_view VIBRO_KEY = "vibro";

    // The stored vibration switch (on by default), read from the preferences once per process; setting it
    // stores it with an immediate save.
    [[nodiscard]] static bool IsVibroEnabled();
    static void SetIsVibroEnabled(bool value);
    // Forgets the cached switch, so that the next read goes to the preferences. For test fixtures.
    static void ResetIsVibroEnabledCache();

    // Tints both switches by their state, shows the panel and sends the "show" pop-up event.
    void Show();
    void UpdateSoundColor();
    void UpdateVibroColor();
    // Shows the terms button and makes room for it when the privacy manager offers the link; otherwise
    // hides it and closes up the column.
    void InitForTermsAndPrivacy();
    // Fetches the terms-and-privacy link and opens it; ignored without a network.
    void OnTermsAndPrivacyButtonClick();

    Engine::Ref<Engine::GameObject> loading;
    Engine::Ref<Engine::Button> Close;
    Engine::Color _onColor = Engine::Color::white();
    Engine::Color _offColor = Engine::Color::white();
    Engine::Ref<Engine::Button> _vibro;
    Engine::Ref<Engine::Image> _vibroIcon;
    Engine::Ref<Engine::Button> _sound;
    Engine::Ref<Engine::Image> _soundIcon;
    Engine::Ref<Engine::Button> _termsAndPrivacy;
    Engine::Ref<Engine::Image> _backgroundImage;
    Engine::Ref<Engine::VerticalLayoutGroup> buttonsLayoutGroup;

protected:
    // Lays out the terms button, then wires the close, vibration and sound buttons.
    void Awake() override;

private:
    void OnCloseClick();
    void OnVibroClick();
    void OnSoundClick();

    static std::optional<bool> isVibroEnabled;
};
