#pragma once

#include <cstdint>

#include "ads_analytics/simulated/AdModuleSettings.h"
#include "engine/math/Vector2.h"

namespace Modules::Advertising {

// The simulated banner: its size, where it sits, the screen insets it keeps clear of, and the pixel density
// that scales it.
class CustomBannerSettings : public AdModuleSettings {
public:
    enum class BannerSizeType : int32_t {
        BannerType_320x50 = 0,
        BannerType_300x250 = 1,
        BannerType_728x90 = 2,
        BannerType_160x600 = 3,
        BannerType_Custom = 4,
    };
    enum class BannerPosition : int32_t {
        Top = 0,
        Bottom = 1,
        TopLeft = 2,
        TopRight = 3,
        BottomLeft = 4,
        BottomRight = 5
    };
    // Dots per inch of the devices the banner can be sized for.
    enum class DeviceDPI : int32_t {
        None = 0,
        Iphone5 = 326,
        Iphone7Plus = 401,
        IphoneX = 463,
        IphoneXr = 324,
        IphoneXsMax = 456,
        SamsungS8 = 568,
        XiaomiRN5 = 403,
        Custom = 465,
    };

    // The density taken when a custom one is asked for but none is given.
    static constexpr int32_t kDefaultCustomDpi = 463;

    // A 320 x 50 banner at the bottom of an IphoneX screen, keeping clear of the notch (63) and the home
    // button area (44).
    CustomBannerSettings() = default;
    CustomBannerSettings(BannerSizeType sizeType, BannerPosition position, Engine::Vector2 customBannerSize,
                         bool useNotchArea, float notchAreaSize, bool useHomeButtonArea,
                         float homeButtonAreaSize, DeviceDPI currentDeviceDPI, int32_t customDeviceDPI);

    General::Abstraction::AdModule ModuleType() const override {
        return General::Abstraction::AdModule::Banner;
    }

    BannerSizeType SizeType() const { return sizeType; }
    BannerPosition Position() const { return position; }
    Engine::Vector2 CustomBannerSize() const { return customBannerSize; }
    // 0 when the area is not kept clear.
    float NotchAreaSize() const { return useNotchArea ? notchAreaSize : 0.0f; }
    float HomeButtonAreaSize() const { return useHomeButtonArea ? homeButtonAreaSize : 0.0f; }
    // The density in dots per inch: the device's, or for None and Custom the custom one (463 when unset).
    int32_t CurrentDeviceDPI() const;

    BannerSizeType sizeType = BannerSizeType::BannerType_320x50;
    BannerPosition position = BannerPosition::Bottom;
    Engine::Vector2 customBannerSize;
    bool useNotchArea = true;
    float notchAreaSize = 63.0f;
    bool useHomeButtonArea = true;
    float homeButtonAreaSize = 44.0f;
    DeviceDPI currentDeviceDPI = DeviceDPI::IphoneX;
    int32_t customDeviceDPI = 0;
};

// Editor-inspector mark for a field that holds a device density.
class DeviceDpiAttribute : public Engine::Attribute {
public:
    explicit DeviceDpiAttribute(CustomBannerSettings::DeviceDPI dpiType) : DpiType(dpiType) {}
    CustomBannerSettings::DeviceDPI DpiType;
};

}  // namespace Modules::Advertising
