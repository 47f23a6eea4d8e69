#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/debug/DebugOptionContainer.h"

// Registers the testers' option pages (preferences, restart, memory test, room jumps) in the in-game debug
// console, per owner, while debugging is enabled; with debugging off every call does nothing.
class DebugConsoleHelper {
public:
    enum class OptionType : int32_t { Prefs = 1, Common = 2, Metagame = 4, Gameplay = 8 };

    // ClearPrefs: deletes every preference; SavePrefs: writes the preferences store to disk.
    class Prefs : public Engine::DebugOptionContainer {
    public:
        Prefs();
        static void ClearPrefs();
        static void SavePrefs();
    };

    // ReloadInitialScene: back to the initial room; Restart: the soft restart of the whole game;
    // Reserve10M: holds another 10 MB for the rest of the process.
    class Common : public Engine::DebugOptionContainer {
    public:
        Common();
        static void ReloadInitialScene();
        static void Restart();
        static void Reserve10M();
    };

    // GoToGameplay: to the gameplay room (with a reload) for the player's next level.
    class Metagame : public Engine::DebugOptionContainer {
    public:
        Metagame();
        static void GoToGameplay();
        static void SomeFuncrtion();
    };

    // GoMetagame: to the metagame room (with a reload), without a context.
    class Gameplay : public Engine::DebugOptionContainer {
    public:
        Gameplay();
        static void GoMetagame();
    };

    static constexpr int32_t ReservedBlockSize = 10485760;

    // With enabled, starts the in-game debug console.
    explicit DebugConsoleHelper(bool enabled);

    [[nodiscard]] bool DebuggingEnabled() const { return debuggingEnabled; }

    // Adds a new page of each type among the flags, in ascending order, to the owner's list and to the
    // console. A second call for the same owner adds pages again.
    void Register(const Engine::Object& owner, OptionType optionTypeFlags);
    // Takes the owner's pages off the console and empties its list; the owner stays known.
    void Unregister(const Engine::Object& owner);
    void UnregisterAll();

    // The pages registered for the owner, in the order they were added; empty for an unknown owner.
    [[nodiscard]] const std::vector<std::shared_ptr<Engine::DebugOptionContainer>>& RegisteredOptions(
        const Engine::Object& owner) const;

    // The blocks Reserve10M holds; they are never released.
    static std::vector<std::vector<uint8_t>>& memoryLeaksTestReservedMemory();

private:
    // Takes the pages off the console and empties the list.
    static void RemovePages(std::vector<std::shared_ptr<Engine::DebugOptionContainer>>& pages);

    bool debuggingEnabled = false;
    // Owners are keys by identity only; they are never reached through this map.
    std::map<const Engine::Object*, std::vector<std::shared_ptr<Engine::DebugOptionContainer>>>
        registeredOptions;
};

constexpr DebugConsoleHelper::OptionType operator|(DebugConsoleHelper::OptionType a,
                                                   DebugConsoleHelper::OptionType b) {
    return static_cast<DebugConsoleHelper::OptionType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
