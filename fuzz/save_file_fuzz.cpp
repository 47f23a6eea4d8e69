// Save files: whatever a save file holds, reading it gives a dictionary or none without a crash, and a
// dictionary that was read is saved and read back to the same text.
#include <cstdint>
#include <string>

#include "engine/runtime/Application.h"
#include "fuzz/FuzzSupport.h"
#include "shell/storage/Files.h"
#include "shell/storage/JsonHelper.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    Engine::Application::SetPersistentDataPath(Fuzz::WorkFolder().string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = (Fuzz::WorkFolder() / "Saves").string();
    Fuzz::WriteFile(Fuzz::WorkFolder() / "Saves" / "profile.json", Fuzz::Text(data, size));
    Vorn::FileSettings file("profile.json", Vorn::FileType::Profile);
    file.Load(folder, "");
    FUZZ_CHECK(file.Text() && *file.Text() == Fuzz::Text(data, size), "the file was not read whole");
    if (!file.Dictionary()) {
        return 0;
    }
    const std::string first = Vorn::JsonHelper::ToJSON(*file.Dictionary());
    file.Save(folder, "");
    Vorn::FileSettings again("profile.json", Vorn::FileType::Profile);
    again.Load(folder, "");
    FUZZ_CHECK(again.Dictionary().has_value(), first);
    FUZZ_CHECK(Vorn::JsonHelper::ToJSON(*again.Dictionary()) == first, first);
    return 0;
}
