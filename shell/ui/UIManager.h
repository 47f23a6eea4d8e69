#pragma once

#include <memory>

#include "shell/ui/UIConfig.h"
#include "shell/ui/UIMessages.h"
#include "shell/ui/UIOverlay.h"

class GlobalConfig;

// Owner of the UI config, the message-box stack and the shared overlay; one per process, held by Env.
class UIManager {
public:
    // Loads the UI config from the global config's UI path and makes it the current one, then makes an
    // empty box stack and overlay.
    explicit UIManager(const GlobalConfig& globalConfig);
    // The current config is again the code defaults, unless another manager has set its own since.
    ~UIManager();
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    // None when the asset is missing (logged); boxes and the overlay then have no templates.
    const std::shared_ptr<UIConfig>& Config() const { return config; }
    UIMessages& Messages() { return *messages; }
    UIOverlay& Overlay() { return *overlay; }

    // The teardown of the whole UI: the overlay first, then the boxes.
    void CloseAll();

private:
    std::shared_ptr<UIConfig> config;
    std::shared_ptr<UIMessages> messages;
    std::shared_ptr<UIOverlay> overlay;
};
