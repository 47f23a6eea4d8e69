/*
 * Gives the simulated ad formats their starting values and works out which screen density a
 * simulated banner uses.
 */
#include "ads_analytics/simulated/AdModuleSettings.h"

#include "ads_analytics/simulated/CustomBannerSettings.h"

namespace Modules::Advertising {

AdModuleSettings::AdModuleSettings()
    : hotKeys{{Engine::KeyCode::Escape, General::Abstraction::AdActionResultType::Success}} {}

CustomBannerSettings::CustomBannerSettings(BannerSizeType sizeType, BannerPosition position,
                                           Engine::Vector2 customBannerSize, bool useNotchArea,
                                           float notchAreaSize, bool useHomeButtonArea,
                                           float homeButtonAreaSize, DeviceDPI currentDeviceDPI,
                                           int32_t customDeviceDPI)
    : sizeType(sizeType),
      position(position),
      customBannerSize(customBannerSize),
      useNotchArea(useNotchArea),
      notchAreaSize(notchAreaSize),
      useHomeButtonArea(useHomeButtonArea),
      homeButtonAreaSize(homeButtonAreaSize),
      currentDeviceDPI(currentDeviceDPI),
      customDeviceDPI(customDeviceDPI) {}

// A named density is its own number, since the enumerator's value is returned as the DPI. None and
// Custom both use customDeviceDPI, with zero standing for unset: 300 gives 300, 0 gives
// kDefaultCustomDpi.
int32_t CustomBannerSettings::CurrentDeviceDPI() const {
    if (currentDeviceDPI != DeviceDPI::None && currentDeviceDPI != DeviceDPI::Custom) {
        return static_cast<int32_t>(currentDeviceDPI);
    }
    return customDeviceDPI == 0 ? kDefaultCustomDpi : customDeviceDPI;
}

}  // namespace Modules::Advertising
