#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/GraphicAssets.h"

namespace Modules::General {

// The splash and the sharing calls hand over the engine's textures.
using Engine::Texture2D;
using Engine::TextureWrapMode;

// The platform's share sheet, which the Android build does not provide: every share does nothing.
class ZqSystemSharingManager {
public:
    ZqSystemSharingManager() = delete;

    static void Share(const std::optional<std::string>& text, const std::optional<std::string>& imagePath,
                      const std::optional<std::string>& url) {}
    static void Share(const std::optional<std::string>& text, const std::shared_ptr<Texture2D>& imageTexture,
                      const std::optional<std::string>& url) {}
    static void Share(const std::optional<std::string>& text, const std::vector<uint8_t>& imageBytes,
                      int32_t widthImage, int32_t heightImage, const std::optional<std::string>& url) {}
};

}  // namespace Modules::General
