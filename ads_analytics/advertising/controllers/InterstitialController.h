#pragma once

#include <string>

#include "ads_analytics/advertising/ModuleImplementors.h"
#include "ads_analytics/advertising/controllers/FullScreenController.h"

namespace Modules::Advertising {

// Interstitials: the first back-end with a loaded interstitial shows it.
class InterstitialController : public FullScreenController<InterstitialModuleImplementor> {
public:
    // The first entry with a loaded interstitial; else false with the last entry asked (or none).
    bool IsInterstitialAvailable(ServiceInfo& availableService) const;
    // Answers NotAvailable at once when nothing can be shown, else when the ad closes or fails.
    void ShowInterstitial(const std::string& adShowingPlacement, Callback callback);
    // Lets go of the ad on screen and answers Error: an interstitial cannot be hidden.
    void HideInterstitial(Callback callback);

protected:
    [[nodiscard]] bool IsLoaded(const InterstitialModuleImplementor& implementor) const override;
    void ShowOn(InterstitialModuleImplementor& implementor, const std::string& placement) override;
};

}  // namespace Modules::Advertising
