#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The streaming files under <Resources::root()>/StreamingAssets, read as they are. Relative paths
// keep their extension ("guids", "Tables/levels.csv") and are checked like resource paths: one
// that could leave the folder is refused with a logged error.
class StreamingAssets {
public:
    // The folder itself (what Application::streamingAssetsPath() reports).
    static std::filesystem::path path();

    // The whole file, or nullopt when it is missing, unreadable or refused.
    static std::optional<std::string> ReadAllText(std::string_view relativePath);
    static std::optional<std::vector<uint8_t>> ReadAllBytes(std::string_view relativePath);
    static bool Exists(std::string_view relativePath);
};

}  // namespace Engine
