/*
 * Binds the shared full-screen show logic to rewarded videos: requests go to the base class, which
 * picks an entry and calls back into the two overrides to query and start it.
 */
#include "ads_analytics/advertising/controllers/RewardedVideoController.h"

namespace Modules::Advertising {

bool RewardedVideoController::IsRewardedVideoAvailable(ServiceInfo& availableService) const {
    return FindAvailable(availableService);
}

void RewardedVideoController::ShowVideo(const std::string& adShowingPlacement, Callback callback) {
    Show(adShowingPlacement, std::move(callback));
}

// The base clears isShowing before it answers, so the callback may request another video straight
// away.
void RewardedVideoController::HideRewardedVideo(Callback callback) {
    Hide(std::move(callback), "HideRewardedVideo method for IRewardedVideo not implemented");
}

bool RewardedVideoController::IsLoaded(const RewardedVideoModuleImplementor& implementor) const {
    return implementor.IsVideoAvailable();
}

void RewardedVideoController::ShowOn(RewardedVideoModuleImplementor& implementor,
                                     const std::string& placement) {
    implementor.ShowVideo(placement);
}

}  // namespace Modules::Advertising
