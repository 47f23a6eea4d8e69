// The "guids" file of the streaming assets: whatever it holds, reading it gives a map whose every path is
// a plain relative project path, and each GUID of the map is found again.
#include <cstdint>
#include <string>

#include "engine/resources/AssetPath.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "framework/assets/GUIDMapper.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The mapper reads the file through the engine's streaming assets, which lie under the resources root.
void ReadGuidsFile(std::string_view text) {
    Fuzz::WriteFile(Fuzz::WorkFolder() / "StreamingAssets" / "guids", text);
    Modules::General::GUIDMapper::Reset();
    Modules::General::GUIDMapper::Parse();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    Engine::Application::SetStreamingAssetsPath((Fuzz::WorkFolder() / "StreamingAssets").string());
    Engine::Resources::SetRoot(Fuzz::WorkFolder());
    // The inputs must reach the mapper: a plain map is read back whole, or every run would only check an
    // empty map.
    ReadGuidsFile(R"({"0f8fad5bd9cb469fa16570867728950e": "Assets/Resources/UI/Box.prefab"})");
    FUZZ_CHECK(Modules::General::GUIDMapper::GUIDToAssetPath("0f8fad5bd9cb469fa16570867728950e") ==
                   "Assets/Resources/UI/Box.prefab",
               "the guids file written for the mapper is not the one it reads");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadGuidsFile(Fuzz::Text(data, size));
    for (const auto& [guid, path] : Modules::General::GUIDMapper::guidMap()) {
        const auto normalised = Engine::AssetPath::Normalise(path);
        FUZZ_CHECK(normalised && *normalised == path, path);
        FUZZ_CHECK(Modules::General::GUIDMapper::GUIDToAssetPath(guid) == path, guid);
    }
    return 0;
}
