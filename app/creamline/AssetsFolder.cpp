/*
 * Finds the data folder by listing candidates in order of preference and returning the first that
 * passes the Scenes check.
 */
#include "app/creamline/AssetsFolder.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace Creamline {
namespace fs = std::filesystem;

namespace {

bool HoldsGameData(const fs::path& folder) {
    std::error_code ec;
    // The error_code overload makes a missing or unreadable folder count as false instead of
    // throwing.
    return fs::is_directory(folder / "Scenes", ec);
}

}  // namespace

std::string DefaultAssetsDir() {
    std::vector<fs::path> candidates;
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path folder = executable.parent_path(); !folder.empty(); folder = folder.parent_path()) {
            candidates.push_back(folder / "assets");
            // The parent of "/" is "/" again, so without this break the loop would not end.
            if (folder == folder.root_path()) {
                break;
            }
        }
        // For /opt/bin/runner this gives /opt/share/creamline/assets.
        candidates.push_back(executable.parent_path().parent_path() / "share" / "creamline" / "assets");
    }
#ifdef CREAMLINE_SOURCE_DIR
    candidates.push_back(fs::path(CREAMLINE_SOURCE_DIR) / "assets");
#endif
    for (const fs::path& candidate : candidates) {
        if (HoldsGameData(candidate)) {
            return candidate.string();
        }
    }
    return "assets";
}

}  // namespace Creamline
