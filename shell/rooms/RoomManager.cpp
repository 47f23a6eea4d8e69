/*
 * Runs a room switch as a chain of callbacks: SwitchToRoom stores the context and a completion
 * action, leaves the current room, reloads the main scene if asked, and ends in FinishSwitching,
 * which enters the target. The stored completion action doubles as the busy flag that refuses a
 * second request. Rooms are cached by type, so entering a class again reuses the same object with
 * whatever state it kept. The callbacks capture this, so the manager has to outlive a pending
 * reload.
 */
#include "shell/rooms/RoomManager.h"

#include "engine/core/Log.h"
#include "shell/configs/GlobalConfig.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/SceneManager.h"
#include "shell/vorn/ActionUtils.h"

const Engine::TypeInfo* RoomManager::FindRoomClass(const std::string& roomName) {
    const Engine::TypeInfo* roomClass = Engine::TypeRegistry::FindByFullName(roomName);
    if (roomClass == nullptr || !Engine::TypeRegistry::Require<Room>().IsAssignableFrom(*roomClass)) {
        Engine::Log::Error("RoomManager: '" + roomName + "' is not a room class");
        return nullptr;
    }
    return roomClass;
}

bool RoomManager::SwitchToRoom(const std::string& roomName, bool reloadScene,
                               std::shared_ptr<RoomContext> context, Engine::Action<> onFinish) {
    if (onSwitchingFinished) {
        return false;
    }
    // Refused before anything is left, so that a bad name never strands the game between rooms.
    if (FindRoomClass(roomName) == nullptr) {
        return false;
    }
    roomContext = std::move(context);
    // Wrapped so that the member tests true for the whole switch, whatever onFinish holds; the
    // guard above and IsSwitching rely on that.
    onSwitchingFinished = [this, onFinish = std::move(onFinish)] {
        onSwitchingFinished = {};
        onFinish();
    };
    if (!currentRoom) {
        FinishSwitching(roomName);
        return true;
    }
    // The flag is inverted on purpose: without a reload the old room must destroy its own
    // templates, while with one they are left to the single-mode scene load. The name is captured
    // by copy because the reload callback runs after this call has returned.
    currentRoom->Leave(!reloadScene, [this, roomName, reloadScene] {
        if (!reloadScene) {
            FinishSwitching(roomName);
            return;
        }
        const std::shared_ptr<::SceneManager> loader = sceneManager.lock();
        if (!loader) {
            Engine::Log::Error("RoomManager: the scene loader is gone; the room " + roomName +
                               " is not entered");
            return;
        }
        loader->ReLoad([this, roomName] { FinishSwitching(roomName); });
    });
    return true;
}

void RoomManager::SwitchToInitialRoom() {
    const std::shared_ptr<const GlobalConfig> globalConfig = config.lock();
    if (!globalConfig) {
        Engine::Log::Error("RoomManager: the global config is gone; there is no initial room to switch to");
        return;
    }
    SwitchToRoom(globalConfig->InitialRoomName(), false, nullptr, [] {});
}

void RoomManager::FinishSwitching(const std::string& toRoomName) {
    const std::shared_ptr<Room> room = GetOrCreateRoom(toRoomName);
    if (room) {
        // Set before OnEnter, so code that asks for the current room during entry already sees the
        // new one.
        currentRoom = room;
        room->OnEnter(roomContext);
    }
    Vorn::ActionUtils::ResetAndCall(onSwitchingFinished);
}

std::shared_ptr<Room> RoomManager::GetOrCreateRoom(const std::string& roomName) {
    const Engine::TypeInfo* roomClass = FindRoomClass(roomName);
    return roomClass == nullptr ? nullptr : GetOrCreateRoom(*roomClass);
}

std::shared_ptr<Room> RoomManager::GetOrCreateRoom(const Engine::TypeInfo& roomClass) {
    if (const auto found = LoadedRooms.find(&roomClass); found != LoadedRooms.end()) {
        return found->second;
    }
    auto room = std::dynamic_pointer_cast<Room>(roomClass.CreateInstance());
    if (!room) {
        Engine::Log::Error("RoomManager: the room class " + roomClass.FullName() + " cannot be constructed");
        return nullptr;
    }
    // Has to precede the first entry, because Config() finds its path through the global config.
    room->SetGlobalConfig(config);
    LoadedRooms.emplace(&roomClass, room);
    return room;
}

std::shared_ptr<::MetagameRoom> RoomManager::MetagameRoom() const {
    // The leading :: is needed because inside this class the method's name hides the class name.
    return std::dynamic_pointer_cast<::MetagameRoom>(currentRoom);
}

std::shared_ptr<::GameplayRoom> RoomManager::GameplayRoom() const {
    return std::dynamic_pointer_cast<::GameplayRoom>(currentRoom);
}
