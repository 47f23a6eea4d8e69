#pragma once

#include <string>

#include "ads_analytics/advertising/ModuleImplementors.h"
#include "ads_analytics/advertising/controllers/FullScreenController.h"

namespace Modules::Advertising {

// Rewarded videos: the first back-end with a loaded video shows it.
class RewardedVideoController : public FullScreenController<RewardedVideoModuleImplementor> {
public:
    // The first entry with a loaded video; else false with the last entry asked (or none).
    bool IsRewardedVideoAvailable(ServiceInfo& availableService) const;
    // Answers NotAvailable at once when nothing can be shown, else when the ad closes or fails.
    void ShowVideo(const std::string& adShowingPlacement, Callback callback);
    // Lets go of the ad on screen and answers Error: a rewarded video cannot be hidden.
    void HideRewardedVideo(Callback callback);

protected:
    [[nodiscard]] bool IsLoaded(const RewardedVideoModuleImplementor& implementor) const override;
    void ShowOn(RewardedVideoModuleImplementor& implementor, const std::string& placement) override;
};

}  // namespace Modules::Advertising
