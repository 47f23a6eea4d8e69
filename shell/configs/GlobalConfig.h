#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/scene/GameObject.h"

// The top configuration asset: the main scene, the first room, the resource paths of the room, UI and
// content configs, and the sound-manager template. Texts that the asset leaves unset are empty.
class GlobalConfig : public Engine::ScriptableObject {
public:
    // The asset named after this class in the packaged resources, or none when it is missing.
    static std::shared_ptr<GlobalConfig> LoadSelf();

    const std::string& InitialSceneName() const { return initialSceneName; }
    const std::string& ConfigsResourcePathPrefix() const { return configsResourcePathPrefix; }
    const std::string& ConfigsResourcePathPostfix() const { return configsResourcePathPostfix; }
    const std::string& RoomResourcePathPrefix() const { return roomResourcePathPrefix; }
    const std::string& InitialRoomName() const { return initialRoomName; }
    const std::string& UiConfigPath() const { return uiConfigPath; }
    const std::string& BaseContentLibraryPath() const { return baseContentLibraryPath; }
    bool DebugConsoleEnabled() const { return debugConsoleEnabled; }
    const Engine::Ref<Engine::GameObject>& SoundManager() const { return soundManager; }

    // Config prefix + room prefix + room name + config postfix, joined without separators.
    std::string GetRoomConfigResourcePath(const std::string& roomName) const;
    // The same for a room class, by its registered full name.
    template <class TRoom>
    std::string GetRoomConfigResourcePath() const {
        return GetRoomConfigResourcePath(Engine::TypeRegistry::Require<TRoom>().FullName());
    }
    // Config prefix + UI config path + config postfix.
    std::string GetUIConfigResourcePath() const;
    std::string GetContentLibraryPath() const { return baseContentLibraryPath; }

    std::string initialSceneName;
    std::string configsResourcePathPrefix;
    std::string configsResourcePathPostfix;
    std::string roomResourcePathPrefix;
    std::string initialRoomName;
    std::string uiConfigPath;
    std::string baseContentLibraryPath;
    bool debugConsoleEnabled = true;
    Engine::Ref<Engine::GameObject> soundManager;
};
