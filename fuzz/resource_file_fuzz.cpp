// Scene, template and asset files: whatever a file holds, reading it as an asset (or template) and
// building it as a scene and as a template gives objects or a logged error, never a crash. Every type the
// game registers can be named by the file.
#include <cstdint>
#include <string>

#include "engine/core/MainThread.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneFile.h"
#include "engine/scene/SceneRuntime.h"
#include "fuzz/FuzzSupport.h"
#include "shell/ShellRegistration.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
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
