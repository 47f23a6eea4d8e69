/*
 * Answers what a rewarded placement offers at a player level, from a map of schedules that is
 * fixed at construction. A query first checks that the placement is known, then uses the level as
 * an index into the main list and, past its end, into a loop list that repeats. Unusable input
 * ends in an exception, not in an empty answer.
 */
#include "ads_analytics/advertising/AdsRewardedVideoPlacementsController.h"

#include "engine/core/Exceptions.h"

namespace Modules::Advertising {

using General::Abstraction::AbTestRvSettings;
using General::Abstraction::RewardedVideoPlacementSettings;
using General::Abstraction::RewardedVideoShowingAdsState;

AdsRewardedVideoPlacementsController::AdsRewardedVideoPlacementsController(
    std::map<std::string, Settings> remoteRewardsSettings)
    : remoteRewardsSettings(std::move(remoteRewardsSettings)) {}

AdsRewardedVideoPlacementsController::Settings AdsRewardedVideoPlacementsController::DefaultRewardSettings() {
    return std::make_shared<AbTestRvSettings>();
}

std::shared_ptr<RewardedVideoPlacementSettings> AdsRewardedVideoPlacementsController::GetPlacementSettings(
    const std::string& placement, int32_t level) const {
    if (!IsValidPlacement(placement)) {
        throw Engine::Exception("Placement " + placement + " is not valid");
    }
    return GetPlacementSettingsResult(placement, level);
}

bool AdsRewardedVideoPlacementsController::IsValidPlacement(const std::string& placement) const {
    return remoteRewardsSettings.contains(placement);
}

std::shared_ptr<RewardedVideoPlacementSettings>
AdsRewardedVideoPlacementsController::GetPlacementSettingsResult(const std::string& placement,
                                                                 int32_t level) const {
    auto result = std::make_shared<RewardedVideoPlacementSettings>();
    const auto found = remoteRewardsSettings.find(placement);
    // A name can be present with a null schedule. IsValidPlacement accepts it, because it looks at
    // the key alone, so the pointer is checked here.
    if (found == remoteRewardsSettings.end() || !found->second) {
        throw Engine::Exception("No RewardSettings for " + placement);
    }
    const AbTestRvSettings& settings = *found->second;
    // This must come before the cast: a negative level would turn into a huge index, and 0 would
    // make index - 1 wrap around.
    if (level <= 0) {
        throw Engine::Exception("Not valid level for " + placement);
    }
    const auto index = static_cast<size_t>(level);
    const size_t mainLength = settings.RewardedMain.size();
    // Levels count from 1. With 3 main and 2 loop entries, level 3 reads main[2], level 4 loop[0],
    // level 5 loop[1] and level 6 loop[0] again.
    if (index <= mainLength) {
        result->showAdsState = settings.RewardedMain[index - 1];
    } else if (settings.RewardedLoop.empty()) {
        // An empty loop is handled first, as the modulo below would otherwise divide by zero.
        result->showAdsState = RewardedVideoShowingAdsState::None;
    } else {
        result->showAdsState = settings.RewardedLoop[(index - mainLength - 1) % settings.RewardedLoop.size()];
    }
    result->reward = settings.RewardValue;
    return result;
}

}  // namespace Modules::Advertising
