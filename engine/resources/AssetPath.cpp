/*
 * Turns path text taken from data into a checked file path, or into nullopt. Normalise works on
 * the text alone and never touches the disk, while Resolve joins its result to a base folder and
 * asks the file system where the joined path really leads. ReadFile then opens what Resolve
 * returned. No state is kept between the calls.
 */
#include "engine/resources/AssetPath.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Engine {

std::optional<std::string> AssetPath::Normalise(std::string_view path, bool allowEmpty) {
    if (path.starts_with('/') || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string result;
    size_t start = 0;
    // The bound is <= so that the end of the text closes the last segment; start then becomes size
    // + 1 and the loop ends. "Levels//Level1/" splits into "Levels", "", "Level1" and "", and the
    // empty ones are dropped.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment == "." || segment == "..") {
            return std::nullopt;
        }
        if (!segment.empty()) {
            if (!result.empty()) {
                result += '/';
            }
            result += segment;
        }
        start = end + 1;
    }
    if (result.empty() && !allowEmpty) {
        return std::nullopt;
    }
    return result;
}

std::optional<std::filesystem::path> AssetPath::Resolve(const std::filesystem::path& base,
                                                        const std::string& normalised) {
    std::error_code error;
    const std::filesystem::path root = std::filesystem::weakly_canonical(base, error);
    if (error) {
        return std::nullopt;
    }
    // base / "" would add a trailing separator, so an empty path uses base as it is.
    const std::filesystem::path candidate = normalised.empty() ? base : base / normalised;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(candidate, error);
    if (error) {
        return std::nullopt;
    }
    // Component-wise prefix test, so "/assets2" is not taken as inside "/assets".
    auto r = root.begin();
    auto c = resolved.begin();
    for (; r != root.end(); ++r, ++c) {
        if (r->empty() && std::next(r) == root.end()) {
            break;  // a trailing separator in the root
        }
        if (c == resolved.end() || *r != *c) {
            return std::nullopt;
        }
    }
    // The path as joined, with its links not followed; the resolved form serves only the test
    // above.
    return candidate;
}

std::string AssetPath::LastSegment(std::string_view normalised) {
    const size_t slash = normalised.rfind('/');
    return std::string(slash == std::string_view::npos ? normalised : normalised.substr(slash + 1));
}

std::optional<std::string> AssetPath::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

}  // namespace Engine
