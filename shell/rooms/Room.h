#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "shell/rooms/RoomConfig.h"
#include "shell/rooms/RoomContext.h"

class GlobalConfig;

// A room of the game. Entering it loads its config's scenes additively and instantiates its config's
// templates; the room manager makes one object per room class and keeps it for the process.
class Room : public Engine::Object {
public:
    Room() = default;

    virtual void OnEnter(const std::shared_ptr<RoomContext>& context);
    virtual void OnLeave();
    // OnLeave, then the templates are destroyed when asked, then onFinish runs.
    virtual void Leave(bool destroyTemplates, Engine::Action<> onFinish);

    void CallOnEnter(const std::shared_ptr<RoomContext>& context);

    // The room's config, loaded from the global config's path for the room's class name on first use.
    // None when the asset is missing (logged); the next read tries again.
    const std::shared_ptr<RoomConfig>& Config();
    // The global config that names the room config's path; the room manager hands it over when it makes
    // the room. It is not held alive.
    void SetGlobalConfig(std::weak_ptr<const GlobalConfig> value) { globalConfig = std::move(value); }

    void LoadScenes();
    void LoadTemplates();
    void DestroyTemplates();

    // None before the first entry and after the templates were destroyed.
    const std::optional<std::vector<Engine::Ref<Engine::GameObject>>>& TemplateInstances() const {
        return templateInstances;
    }

protected:
    std::optional<std::vector<Engine::Ref<Engine::GameObject>>> templateInstances;
    std::shared_ptr<RoomConfig> config;

private:
    std::weak_ptr<const GlobalConfig> globalConfig;
};
