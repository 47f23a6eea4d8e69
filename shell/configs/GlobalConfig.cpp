/*
 * Loads the configuration asset by its registered class name and builds resource paths by plain
 * concatenation, so any separator has to be part of the configured texts.
 */
#include "shell/configs/GlobalConfig.h"

#include "engine/resources/Resources.h"

std::shared_ptr<GlobalConfig> GlobalConfig::LoadSelf() {
    return Engine::Resources::Load<GlobalConfig>(Engine::TypeRegistry::Require<GlobalConfig>().Name());
}

std::string GlobalConfig::GetRoomConfigResourcePath(const std::string& roomName) const {
    return configsResourcePathPrefix + roomResourcePathPrefix + roomName + configsResourcePathPostfix;
}

std::string GlobalConfig::GetUIConfigResourcePath() const {
    return configsResourcePathPrefix + uiConfigPath + configsResourcePathPostfix;
}
