#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/contracts/AdModule.h"
#include "shell/vorn/BehaviourBase.h"

// The rewarded-video button of the reward boxes: interactable while the placement has a video (or the
// owner offers a free reward), with a waiting spinner and a 7-to-0 countdown while it has none. Pressed
// with a video available it runs the owner's action; pressed without one it shows the spinner and sends
// one "video_ads_available" not-available event per stretch of unavailability. Main thread only.
class VideoButton : public Vorn::BehaviourBase {
public:
    using AdModule = Modules::General::Abstraction::AdModule;

    static constexpr int32_t COUNTDOWN_SECONDS = 7;

    // Binds the button; called by the owning box whenever it opens or changes what it offers.
    void Init(AdModule adModule, const std::string& placement, Engine::Action<> onSuccess);
    // Init again with what is stored, or with a new placement.
    void Reset();
    void Reset(const std::string& newPlacement);

    // A video of the placement can be shown now, or the owner offers a free reward; without any network
    // only the free reward counts.
    [[nodiscard]] bool IsVideoAvailable() const;
    [[nodiscard]] const Engine::Ref<Engine::Image>& VideoIcon() const { return videoIcon; }

    Engine::Action<> onSuccess = Engine::Action<>([] {});
    bool needCountdown = true;
    bool spinnerAlways = true;
    AdModule adModule = AdModule::RewardedVideo;
    // Seconds the countdown has run, or none.
    std::optional<float> counterStartTime;
    Engine::Ref<Engine::Button> buttonSelf;
    Engine::Ref<Engine::Image> spinner;
    Engine::Ref<Engine::Text> counter;
    Engine::Ref<Engine::Image> videoIcon;
    Engine::Ref<Engine::RectTransform> content;
    // Where the content goes, and how large it is, for a free reward (no video icon).
    Engine::Vector2 contentPositionWithoutIcon;
    Engine::Vector2 contentSizeDeltaWithoutIcon;
    // Availability as of the last frame (named so).
    bool IsIteractable = true;
    // Set by the owner: the reward may be taken without a video.
    bool IsFreeRewardAvailable = false;
    std::string placement;
    // The not-available event was sent since the last successful press.
    bool analyticsSend = false;

protected:
    // Wires the button's press to OnClick.
    void Awake() override;
    void Update() override;

private:
    void OnClick();
    // Shows the video icon exactly when the spinner is hidden.
    void UpdateVideoIcon();
};
