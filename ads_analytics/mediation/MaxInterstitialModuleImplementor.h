#pragma once

#include <string>

#include "ads_analytics/advertising/ModuleImplementors.h"
#include "ads_analytics/mediation/MaxModuleImplementor.h"
#include "sdk/mediation/MediationTypes.h"

namespace Modules::Max {

// The mediation SDK's interstitial. Every closed interstitial reports Skip, with "clicked" when it was
// clicked during that show, else "watched"; a close or a display failure starts the next load at once.
// Main thread only.
class MaxInterstitialModuleImplementor
    : public MaxModuleImplementor<Advertising::InterstitialModuleImplementor> {
public:
    // Subscribes to the SDK's interstitial callbacks: loaded, load failed, displayed, clicked, hidden,
    // display failed, revenue paid.
    explicit MaxInterstitialModuleImplementor(General::Abstraction::IAdvertisingService& service);

    // The settings' interstitial unit id; empty without a settings asset.
    [[nodiscard]] static std::string InterstitialId();

    [[nodiscard]] bool IsInterstitialAvailable() const override { return available; }
    void SetIsInterstitialAvailable(bool value) { available = value; }

    void LoadInterstitial();
    // Shows the loaded ad; reports OnAdStarted with the placement as its ad identifier.
    void ShowInterstitial(const std::string& placementName) override;

    // The current ad was clicked.
    bool clicked = false;

private:
    void OnDisplayed(const Sdk::Mediation::AdInfo& ad);
    void OnDisplayFailed(const Sdk::Mediation::AdInfo& ad, const Sdk::Mediation::ErrorInfo& error);
    void OnClicked(const Sdk::Mediation::AdInfo& ad);
    void OnHidden(const Sdk::Mediation::AdInfo& ad);
    void OnRevenuePaid(const Sdk::Mediation::AdInfo& ad);
};

}  // namespace Modules::Max
