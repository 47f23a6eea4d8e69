/*
 * Builds a room's content from its config on entry and removes the template instances on exit.
 * OnEnter runs LoadScenes and then LoadTemplates; both go through Config(), which loads the asset
 * on first use, so SetGlobalConfig has to be called before the first entry. Leave does its work
 * within the call, ending with the callback that lets the room switch continue. DestroyTemplates
 * covers the instances only, not the additively loaded scenes.
 */
#include "shell/rooms/Room.h"

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneManager.h"
#include "engine/scene/Objects.h"
#include "shell/configs/GlobalConfig.h"

void Room::OnEnter(const std::shared_ptr<RoomContext>& context) {
    LoadScenes();
    LoadTemplates();
}

void Room::OnLeave() {}

void Room::Leave(bool destroyTemplates, Engine::Action<> onFinish) {
    OnLeave();
    if (destroyTemplates) {
        DestroyTemplates();
    }
    onFinish();
}

void Room::CallOnEnter(const std::shared_ptr<RoomContext>& context) {
    OnEnter(context);
}

const std::shared_ptr<RoomConfig>& Room::Config() {
    if (!config) {
        const Engine::TypeInfo* roomClass = Engine::TypeRegistry::Of(this);
        const std::shared_ptr<const GlobalConfig> global = globalConfig.lock();
        if (roomClass == nullptr || !global) {
            Engine::Log::Error(
                "Room: the config of an unregistered room, or of a room without Env, cannot be found");
            // The member is still null here; returning it instead of a temporary keeps the
            // returned reference valid.
            return config;
        }
        const std::string path = global->GetRoomConfigResourcePath(roomClass->FullName());
        config = Engine::Resources::Load<RoomConfig>(path);
        if (!config) {
            Engine::Log::Error("Room " + roomClass->FullName() + ": no room config at '" + path + "'");
        }
    }
    return config;
}

void Room::LoadScenes() {
    const std::shared_ptr<RoomConfig>& roomConfig = Config();
    if (!roomConfig || !roomConfig->Scenes()) {
        return;
    }
    for (const std::string& scene : *roomConfig->Scenes()) {
        Engine::SceneManager::LoadScene(scene, Engine::LoadSceneMode::Additive);
    }
}

void Room::LoadTemplates() {
    const std::shared_ptr<RoomConfig>& roomConfig = Config();
    if (!roomConfig || !roomConfig->Templates()) {
        return;
    }
    // Replaces any list left by an earlier entry, since Leave(false) keeps the old handles. From
    // here the list counts as present, even if each template turns out to be missing.
    templateInstances.emplace();
    for (const Engine::Ref<Engine::GameObject>& roomTemplate : *roomConfig->Templates()) {
        if (!roomTemplate) {
            Engine::Log::Error("Room: a template of the room config is missing");
            continue;
        }
        templateInstances->push_back(Engine::Instantiate(roomTemplate));
    }
}

void Room::DestroyTemplates() {
    if (templateInstances) {
        for (const Engine::Ref<Engine::GameObject>& instance : *templateInstances) {
            Engine::Destroy(instance);
        }
    }
    // Back to none, so a second call finds nothing to destroy.
    templateInstances.reset();
}
