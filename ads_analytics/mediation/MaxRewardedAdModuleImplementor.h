#pragma once

#include <cstdint>
#include <string>

#include "ads_analytics/advertising/ModuleImplementors.h"
#include "ads_analytics/mediation/MaxModuleImplementor.h"
#include "sdk/mediation/MediationTypes.h"

namespace Modules::Max {

// The mediation SDK's rewarded ad. One show reports one close, whatever order the SDK's reward and hidden
// callbacks come in: the reward closes it with Success ("clicked" when clicked during that show, else
// "watched"); a hidden callback without a reward closes it with Skip ("canceled") once
// RewardGraceSeconds of real time passed without a reward, so a reward that follows the hidden callback
// still counts. A close or a display failure starts the next load at once. Main thread only.
class MaxRewardedAdModuleImplementor
    : public MaxModuleImplementor<Advertising::RewardedVideoModuleImplementor> {
public:
    // How long after the hidden callback a late reward still closes the show with Success.
    static constexpr float RewardGraceSeconds = 0.5f;

    // Subscribes to the SDK's rewarded callbacks: loaded, load failed, displayed, clicked, revenue paid,
    // hidden, display failed, reward received.
    explicit MaxRewardedAdModuleImplementor(General::Abstraction::IAdvertisingService& service);

    // The settings' rewarded unit id; empty without a settings asset.
    [[nodiscard]] static std::string RewardedId();

    [[nodiscard]] bool IsVideoAvailable() const override { return available; }
    void SetIsVideoAvailable(bool value) { available = value; }

    void LoadRewardedAd();
    // Shows the loaded ad; reports OnAdStarted with the placement as its ad identifier.
    void ShowVideo(const std::string& placementName) override;

    // A reward arrived for the current show.
    bool isWatched = false;
    // The current ad was clicked.
    bool clicked = false;

private:
    void OnDisplayed(const Sdk::Mediation::AdInfo& ad);
    void OnDisplayFailed(const Sdk::Mediation::AdInfo& ad, const Sdk::Mediation::ErrorInfo& error);
    void OnClicked(const Sdk::Mediation::AdInfo& ad);
    void OnRewardReceived(const Sdk::Mediation::AdInfo& ad, const Sdk::Mediation::Reward& reward);
    void OnHidden(const Sdk::Mediation::AdInfo& ad);
    void OnRevenuePaid(const Sdk::Mediation::AdInfo& ad);
    // The Skip close of the show `showNumber`, unless that show was closed meanwhile.
    void CloseCanceled(int64_t showNumber, const Sdk::Mediation::AdInfo& ad);

    // Shows started so far, and whether the latest one still waits for its close.
    int64_t showCount = 0;
    bool isCloseDue = false;
};

}  // namespace Modules::Max
