/*
 * Loads the UI config, publishes it as the current one and builds the box stack and overlay on it.
 */
#include "shell/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "shell/configs/GlobalConfig.h"

UIManager::UIManager(const GlobalConfig& globalConfig) {
    const std::string path = globalConfig.GetUIConfigResourcePath();
    config = Engine::Resources::Load<UIConfig>(path);
    if (!config) {
        Engine::Log::Error("UIManager: no UI config at '" + path + "'");
    }
    // Comes before the box stack is made, because a new box reads its camera depth from the
    // current config in OnCreate.
    UIConfig::SetCurrent(config.get());
    messages = std::make_shared<UIMessages>(config);
    overlay = std::make_shared<UIOverlay>(config);
}

UIManager::~UIManager() {
    if (config && UIConfig::IsCurrent(config.get())) {
        UIConfig::SetCurrent(nullptr);
    }
}

void UIManager::CloseAll() {
    overlay->CloseAll();
    messages->CloseAll();
}
