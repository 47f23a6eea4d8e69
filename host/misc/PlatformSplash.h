#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/resources/GraphicAssets.h"

namespace Modules::Tessel::Utilities {

enum class PlatformSplashOrientation : int32_t { Universal = 0, Portrait = 1, Landscape = 2 };

// One splash-screen image of a platform: what it is for and the size it must have (0 by 0: any).
class PlatformSplash {
public:
    PlatformSplash(std::string serializedPropertyName, std::string description, int32_t width, int32_t height,
                   int32_t targetDevice, PlatformSplashOrientation orientation)
        : Description(std::move(description)),
          SerializedPropertyName(std::move(serializedPropertyName)),
          Width(width),
          Height(height),
          Orientation(orientation),
          TargetDevice(targetDevice) {}
    PlatformSplash(std::string serializedPropertyName, std::string description, int32_t targetDevice,
                   PlatformSplashOrientation orientation)
        : PlatformSplash(std::move(serializedPropertyName), std::move(description), 0, 0, targetDevice, orientation) {}

    bool HasFixedSize() const { return Width > 0 && Height > 0; }
    // "Phone (1080x1920, Portrait)", "Phone (Landscape)", or "Phone " with no size and any orientation.
    std::string ToString() const;

    const std::string Description;
    const std::string SerializedPropertyName;
    const int32_t Width;
    const int32_t Height;
    const PlatformSplashOrientation Orientation;
    const int32_t TargetDevice;
    Engine::Ref<Engine::Texture2D> Texture;
};

}  // namespace Modules::Tessel::Utilities
