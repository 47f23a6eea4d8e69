#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "ads_analytics/advertising/AdContractData.h"

namespace Modules::Advertising {

// What each rewarded placement offers at a level, from its schedule.
class AdsRewardedVideoPlacementsController {
public:
    using Settings = std::shared_ptr<General::Abstraction::AbTestRvSettings>;

    explicit AdsRewardedVideoPlacementsController(std::map<std::string, Settings> remoteRewardsSettings);

    // A fresh schedule with the module's default values.
    [[nodiscard]] static Settings DefaultRewardSettings();

    // A fresh answer on every call. Throws for a placement without a schedule or a level of 0 or below.
    [[nodiscard]] std::shared_ptr<General::Abstraction::RewardedVideoPlacementSettings> GetPlacementSettings(
        const std::string& placement, int32_t level) const;
    [[nodiscard]] bool IsValidPlacement(const std::string& placement) const;

private:
    [[nodiscard]] std::shared_ptr<General::Abstraction::RewardedVideoPlacementSettings>
    GetPlacementSettingsResult(const std::string& placement, int32_t level) const;

    const std::map<std::string, Settings> remoteRewardsSettings;
};

}  // namespace Modules::Advertising
