#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace Modules::General {

// The project paths of assets by GUID, read once from the streaming-assets file "guids" (a JSON object
// of GUID -> project path such as "Assets/Sounds/Resources/Sfx/Click.asset"). The paths are data, so an
// entry whose path is not a plain relative project path (absolute, with "." or ".." segments, empty
// segments, backslashes or NULs) is refused with a logged error: nothing derived from it could leave the
// resources or the streaming-assets folder. Main thread only.
class GUIDMapper {
public:
    GUIDMapper() = delete;

    // The project path of the GUID (exact, case-sensitive), or the empty text; reads the file first.
    static std::string GUIDToAssetPath(std::string_view guid);
    // Reads the file once; a failed read is not retried and leaves every lookup missing.
    static void Parse();
    // The start-up hook the host runs once when the app starts.
    static void RuntimeInitialize();

    static bool isParse();
    static const std::unordered_map<std::string, std::string>& guidMap();

    // Forgets the map, so that the next lookup reads the file again (tests and a restarted host).
    static void Reset();
};

}  // namespace Modules::General
