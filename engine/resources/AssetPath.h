#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Resource, scene and streaming paths come from data, so they are checked before any file is
// opened: relative, '/'-separated, and never leaving the folder they are resolved in.
class AssetPath {
public:
    // The normalised form ("Levels/Level1") of a relative path, or nullopt when it is absolute or
    // holds "..", ".", a backslash or a NUL. Repeated and trailing slashes collapse; an empty path is
    // accepted only with allowEmpty (a folder meaning "everything").
    static std::optional<std::string> Normalise(std::string_view path, bool allowEmpty = false);

    // `base`/`normalised` when it is still inside `base` once symbolic links are followed.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& base,
                                                        const std::string& normalised);

    // The path's last segment ("Level1" for "Levels/Level1").
    static std::string LastSegment(std::string_view normalised);

    // The whole content of a resolved file, or nullopt when it cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
};

}  // namespace Engine
