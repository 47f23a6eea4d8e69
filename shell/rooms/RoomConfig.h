#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/scene/GameObject.h"

// A room's config asset: the scenes loaded on top of the main scene and the templates instantiated
// when the room is entered. An absent list (not given in the file) is told apart from an empty one.
class RoomConfig : public Engine::ScriptableObject {
public:
    const std::string& Someinfo() const { return someinfo; }
    const std::optional<std::vector<std::string>>& Scenes() const { return scenes; }
    const std::optional<std::vector<Engine::Ref<Engine::GameObject>>>& Templates() const { return templates; }
    int32_t DebugConsoleOptions() const { return debugConsoleOptions; }

    std::string someinfo;
    std::optional<std::vector<std::string>> scenes;
    std::optional<std::vector<Engine::Ref<Engine::GameObject>>> templates;
    int32_t debugConsoleOptions = 0;
};
