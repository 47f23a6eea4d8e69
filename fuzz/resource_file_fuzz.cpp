// Scene, template and asset files: whatever a file holds, reading it as an asset (or template) and
// building it as a scene and as a template gives objects or a logged error, never a crash. Every type the
// game registers can be named by the file. A file that cannot be read as the configuration asked for
// (the game's first load, its GlobalConfig) is named in the log.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneFile.h"
#include "engine/scene/SceneRuntime.h"
#include "fuzz/FuzzSupport.h"
#include "shell/ShellRegistration.h"
#include "shell/configs/GlobalConfig.h"

namespace {

// The warnings and errors logged for the current input.
std::vector<std::string>& Problems() {
    static std::vector<std::string> lines;
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetSink([](Engine::LogLevel level, std::string_view line) {
        if (level != Engine::LogLevel::Info) {
            Problems().emplace_back(line);
        }
    });
    Engine::MainThread::Set();
    RegisterShellTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path root = Fuzz::WorkFolder() / "assets";
    const std::filesystem::path file = root / "Resources" / "Fuzz" / "Input.json";
    Fuzz::WriteFile(file, Fuzz::Text(data, size));
    // Setting the root forgets the asset read from the previous input.
    Engine::Resources::SetRoot(root);
    Problems().clear();
    if (!Engine::Resources::Load<GlobalConfig>("Fuzz/Input")) {
        const bool named = std::any_of(Problems().begin(), Problems().end(), [](const std::string& line) {
            return line.find("Fuzz/Input") != std::string::npos;
        });
        FUZZ_CHECK(named, Fuzz::Text(data, size));
    }
    (void)Engine::Resources::Load("Fuzz/Input");
    if (const auto document = Engine::SceneFile::Parse(file, "Fuzz/Input.json")) {
        for (const bool isTemplate : {false, true}) {
            (void)Engine::SceneFile::Build(*document, "Fuzz/Input.json", Engine::SceneRuntime::activeScene(),
                                           isTemplate);
        }
    }
    Engine::SceneRuntime::Reset();
    return 0;
}
