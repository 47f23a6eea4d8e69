// The "guids" file of the streaming assets: whatever it holds, reading it gives a map whose every path is
// a plain relative project path, and each GUID of the map is found again.
#include <cstdint>
#include <string>

#include "engine/resources/AssetPath.h"
#include "engine/runtime/Application.h"
#include "framework/assets/GUIDMapper.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    Engine::Application::SetStreamingAssetsPath((Fuzz::WorkFolder() / "StreamingAssets").string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::WriteFile(Fuzz::WorkFolder() / "StreamingAssets" / "guids", Fuzz::Text(data, size));
    Modules::General::GUIDMapper::Reset();
    Modules::General::GUIDMapper::Parse();
    for (const auto& [guid, path] : Modules::General::GUIDMapper::guidMap()) {
        const auto normalised = Engine::AssetPath::Normalise(path);
        FUZZ_CHECK(normalised && *normalised == path, path);
        FUZZ_CHECK(Modules::General::GUIDMapper::GUIDToAssetPath(guid) == path, guid);
    }
    return 0;
}
