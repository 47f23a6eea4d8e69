// Build info: whatever the build-info resource holds, reading it gives a table of texts without a crash,
// and each of its keys is found again.
#include <cstdint>
#include <string>

#include "engine/core/MainThread.h"
#include "engine/EngineRegistration.h"
#include "engine/resources/Resources.h"
#include "framework/build/BuildInfo.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    Engine::MainThread::Set();
    Engine::RegisterTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path root = Fuzz::WorkFolder() / "assets";
    Fuzz::WriteFile(root / "Resources" / "jenkins_build_info.txt", Fuzz::Text(data, size));
    Engine::Resources::SetRoot(root);
    Modules::General::BuildInfo::Reset();
    for (const auto& [key, value] : Modules::General::BuildInfo::BuildInfoDictionary()) {
        FUZZ_CHECK(Modules::General::BuildInfo::GetInfoByKey(key) == value, key);
    }
    return 0;
}
