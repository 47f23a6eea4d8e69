/*
 * Binds the shared full-screen show logic to interstitials: the public methods forward to the base
 * class, which calls back into the two overrides to test and show an implementor.
 */
#include "ads_analytics/advertising/controllers/InterstitialController.h"

namespace Modules::Advertising {

// Callers must test the returned bool, not the entry, which can be set even on false.
bool InterstitialController::IsInterstitialAvailable(ServiceInfo& availableService) const {
    return FindAvailable(availableService);
}

void InterstitialController::ShowInterstitial(const std::string& adShowingPlacement, Callback callback) {
    Show(adShowingPlacement, std::move(callback));
}

void InterstitialController::HideInterstitial(Callback callback) {
    Hide(std::move(callback), "HideInterstitial method for IInterstitial not implemented");
}

bool InterstitialController::IsLoaded(const InterstitialModuleImplementor& implementor) const {
    return implementor.IsInterstitialAvailable();
}

// Reached from Show only after BeginShow, with an entry that reported itself loaded.
void InterstitialController::ShowOn(InterstitialModuleImplementor& implementor,
                                    const std::string& placement) {
    implementor.ShowInterstitial(placement);
}

}  // namespace Modules::Advertising
