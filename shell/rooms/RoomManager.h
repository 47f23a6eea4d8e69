#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Action.h"
#include "engine/core/TypeInfo.h"
#include "shell/rooms/Room.h"
#include "shell/rooms/RoomContext.h"

class GameplayRoom;
class GlobalConfig;
class MetagameRoom;
class SceneManager;

// Creates rooms by class, keeps one per class for the process, and switches between them one switch at
// a time; a switch may reload the main scene, in which case the new room is entered once the new main
// scene has started. Owned by Env. Main thread only.
class RoomManager {
public:
    // Switches with that scene loader to the rooms config names; it holds neither alive.
    RoomManager(std::weak_ptr<::SceneManager> sceneManager, std::weak_ptr<const GlobalConfig> config)
        : sceneManager(std::move(sceneManager)), config(std::move(config)) {}

    // False, doing nothing else, while another switch is in progress, and (logged) when roomName names
    // no registered room class. Otherwise leaves the current room (reloading the main scene when
    // reloadScene), enters the room of that class with roomContext, runs onFinish and returns true;
    // with a reload the entry and onFinish come on a later frame.
    bool SwitchToRoom(const std::string& roomName, bool reloadScene, std::shared_ptr<RoomContext> roomContext,
                      Engine::Action<> onFinish);
    template <class T>
    bool SwitchToRoom(bool reloadScene, std::shared_ptr<RoomContext> roomContext, Engine::Action<> onFinish) {
        return SwitchToRoom(Engine::TypeRegistry::Require<T>().FullName(), reloadScene,
                            std::move(roomContext), std::move(onFinish));
    }
    // The first switch of a process: to the global config's initial room, without reload or context.
    void SwitchToInitialRoom();
    void FinishSwitching(const std::string& toRoomName);

    // The cached room of that class, made on first use; none (logged) for a name of no room class.
    std::shared_ptr<Room> GetOrCreateRoom(const std::string& roomName);
    template <class T>
    std::shared_ptr<T> GetOrCreateRoom() {
        return std::dynamic_pointer_cast<T>(GetOrCreateRoom(Engine::TypeRegistry::Require<T>()));
    }
    // The cached room of class T, or none when it was never made.
    template <class T>
    std::shared_ptr<T> GetRoom() const {
        const auto found = LoadedRooms.find(&Engine::TypeRegistry::Require<T>());
        return found == LoadedRooms.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
    }
    // Whether the current room is a T; room is it, or none.
    template <class T>
    bool GetCurrentRoom(std::shared_ptr<T>& room) const {
        room = std::dynamic_pointer_cast<T>(currentRoom);
        return room != nullptr;
    }
    // Calls ifCurrent with the current room when it is a T.
    template <class T>
    void GetCurrentRoom(const Engine::Action<std::shared_ptr<T>>& ifCurrent) const {
        if (auto room = std::dynamic_pointer_cast<T>(currentRoom)) {
            ifCurrent(room);
        }
    }

    // The room entered last; none before the first switch.
    const std::shared_ptr<Room>& CurrentRoom() const { return currentRoom; }
    // The current room when it is of that kind, else none.
    std::shared_ptr<::MetagameRoom> MetagameRoom() const;
    std::shared_ptr<::GameplayRoom> GameplayRoom() const;
    // True from the start of a switch until its new room was entered.
    bool IsSwitching() const { return static_cast<bool>(onSwitchingFinished); }

    // Hooks around a room's entry and exit; nothing calls them.
    void OnRoomEntered(Room& room) {}
    void BeforeLeaveRoom(Room& room) {}

private:
    std::shared_ptr<Room> GetOrCreateRoom(const Engine::TypeInfo& roomClass);
    // The registered room class of that full name, or nullptr.
    static const Engine::TypeInfo* FindRoomClass(const std::string& roomName);

    std::weak_ptr<::SceneManager> sceneManager;
    std::weak_ptr<const GlobalConfig> config;
    std::map<const Engine::TypeInfo*, std::shared_ptr<Room>> LoadedRooms;
    std::shared_ptr<Room> currentRoom;
    Engine::Action<> onSwitchingFinished;
    std::shared_ptr<RoomContext> roomContext;
};
