/*
 * Works out which ad formats the settings offer by testing each module's type against a set of bit
 * flags.
 */
#include "ads_analytics/simulated/AdvertisingEditorSettings.h"

#include <cstdint>

namespace Modules::Advertising {

std::vector<General::Abstraction::AdModule> AdvertisingEditorSettings::SupportedModules() {
    // The table points at this object's own fields and is filled once.
    if (modules.empty()) {
        modules = {{"customBannerSettings", &customBannerSettings},
                   {"interstitialModuleSettings", &interstitialModuleSettings},
                   {"rewardedVideoModuleSettings", &rewardedVideoModuleSettings}};
    }
    const auto flags = static_cast<int32_t>(supportedModules);
    std::vector<General::Abstraction::AdModule> supported;
    for (const auto& [name, settings] : modules) {
        const auto module = static_cast<int32_t>(settings->ModuleType());
        // Every bit of the type must be set, not just one.
        if ((flags & module) == module) {
            supported.push_back(settings->ModuleType());
        }
    }
    return supported;
}

}  // namespace Modules::Advertising
