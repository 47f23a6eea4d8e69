/*
 * Builds pages of buttons for the in-game console and keeps track of which owner added them.
 * Register turns flags into pages through MakePage, stores each page in the owner's list and hands
 * the same page to the console; Unregister and UnregisterAll use that list to take them off again.
 * Handlers that need the running game reach it through Env and log a warning when there is none.
 * Everything that touches the console is skipped when the helper was constructed with debugging
 * off.
 */
#include "shell/debug/DebugConsoleHelper.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/debug/DebugConsole.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/env/Env.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/GameplayRoomContext.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/RoomManager.h"

namespace {

// The order here is the order in which Register adds pages, and a type left out of this list never
// gets a page.
constexpr DebugConsoleHelper::OptionType kOptionTypes[] = {
    DebugConsoleHelper::OptionType::Prefs, DebugConsoleHelper::OptionType::Common,
    DebugConsoleHelper::OptionType::Metagame, DebugConsoleHelper::OptionType::Gameplay};

// A value outside the four types, such as a combination of flags, gives null; Register avoids this
// by passing single types from kOptionTypes.
std::shared_ptr<Engine::DebugOptionContainer> MakePage(DebugConsoleHelper::OptionType type) {
    switch (type) {
        case DebugConsoleHelper::OptionType::Prefs:
            return std::make_shared<DebugConsoleHelper::Prefs>();
        case DebugConsoleHelper::OptionType::Common:
            return std::make_shared<DebugConsoleHelper::Common>();
        case DebugConsoleHelper::OptionType::Metagame:
            return std::make_shared<DebugConsoleHelper::Metagame>();
        case DebugConsoleHelper::OptionType::Gameplay:
            return std::make_shared<DebugConsoleHelper::Gameplay>();
    }
    return nullptr;
}

// The room manager of the running game, or none (logged) before the game has started.
std::shared_ptr<RoomManager> Rooms(const char* option) {
    const std::shared_ptr<Env>& env = Env::Instance();
    // Env can be published before its room manager exists, since Create sets the instance and then
    // runs Init.
    if (env == nullptr || env->Rooms() == nullptr) {
        Engine::Log::Warning(std::string(option) + ": the game has not started");
        return nullptr;
    }
    return env->Rooms();
}

}  // namespace

DebugConsoleHelper::Prefs::Prefs() : DebugOptionContainer("Prefs") {
    AddButton("ClearPrefs", &Prefs::ClearPrefs);
    AddButton("SavePrefs", &Prefs::SavePrefs);
}

void DebugConsoleHelper::Prefs::ClearPrefs() {
    Engine::Log::Info("Clearing all preferences");
    Engine::PlayerPrefs::DeleteAll();
}

void DebugConsoleHelper::Prefs::SavePrefs() {
    Engine::Log::Info("Saving the preferences");
    Engine::PlayerPrefs::Save();
}

DebugConsoleHelper::Common::Common() : DebugOptionContainer("Common") {
    AddButton("ReloadInitialScene", &Common::ReloadInitialScene);
    AddButton("Restart", &Common::Restart);
    AddButton("Reserve10M", &Common::Reserve10M);
}

void DebugConsoleHelper::Common::ReloadInitialScene() {
    if (const auto rooms = Rooms("ReloadInitialScene")) {
        rooms->SwitchToInitialRoom();
    }
}

void DebugConsoleHelper::Common::Restart() {
    if (const std::shared_ptr<Env>& env = Env::Instance()) {
        // False skips the attempt to relaunch the application and goes straight to the soft
        // restart.
        env->FullRestart(false);
    } else {
        Engine::Log::Warning("Restart: the game has not started");
    }
}

void DebugConsoleHelper::Common::Reserve10M() {
    auto& blocks = memoryLeaksTestReservedMemory();
    // Each block is a vector of 10485760 zeroed bytes (10 * 1024 * 1024), so the memory is written
    // and not just requested. The logged total is the block count times 10: after the third press
    // it reads 30 MB.
    blocks.emplace_back(ReservedBlockSize);
    Engine::Log::Info("RESERVED: " + std::to_string(blocks.size() * 10) + " MB");
}

DebugConsoleHelper::Metagame::Metagame() : DebugOptionContainer("Metagame") {
    AddButton("GoToGameplay", &Metagame::GoToGameplay);
    AddButton("SomeFuncrtion", &Metagame::SomeFuncrtion);
}

void DebugConsoleHelper::Metagame::GoToGameplay() {
    // The gameplay room needs a context; a fresh one plays the player's next level, as the start button does.
    if (const auto rooms = Rooms("GoToGameplay")) {
        rooms->SwitchToRoom<GameplayRoom>(true, std::make_shared<GameplayRoomContext>(), {});
    }
}

void DebugConsoleHelper::Metagame::SomeFuncrtion() {
    Engine::Log::Info("Do somethins...");
}

DebugConsoleHelper::Gameplay::Gameplay() : DebugOptionContainer("Gameplay") {
    AddButton("GoMetagame", &Gameplay::GoMetagame);
}

void DebugConsoleHelper::Gameplay::GoMetagame() {
    if (const auto rooms = Rooms("GoMetagame")) {
        rooms->SwitchToRoom<MetagameRoom>(true, nullptr, {});
    }
}

DebugConsoleHelper::DebugConsoleHelper(bool enabled) : debuggingEnabled(enabled) {
    if (debuggingEnabled) {
        Engine::DebugConsole::Init();
    }
}

void DebugConsoleHelper::Register(const Engine::Object& owner, OptionType optionTypeFlags) {
    if (!debuggingEnabled) {
        return;
    }
    auto& pages = registeredOptions[&owner];
    for (const OptionType type : kOptionTypes) {
        // Each type is a single bit: for Prefs | Metagame, 1 + 4 = 5, the tests give 1, 0, 4 and
        // 0, so those two pages are added and the others skipped.
        if ((static_cast<int32_t>(optionTypeFlags) & static_cast<int32_t>(type)) == 0) {
            continue;
        }
        auto page = MakePage(type);
        // The list keeps its own share of the page, because removal passes the same pointer to the
        // console.
        pages.push_back(page);
        Engine::DebugConsole::AddOptionContainer(std::move(page));
    }
}

void DebugConsoleHelper::Unregister(const Engine::Object& owner) {
    if (!debuggingEnabled) {
        return;
    }
    const auto found = registeredOptions.find(&owner);
    if (found == registeredOptions.end()) {
        return;
    }
    RemovePages(found->second);
}

void DebugConsoleHelper::UnregisterAll() {
    if (!debuggingEnabled) {
        return;
    }
    for (auto& [owner, pages] : registeredOptions) {
        // RemovePages empties the lists but leaves the map alone, so this loop stays valid; the
        // owners go afterwards.
        RemovePages(pages);
    }
    registeredOptions.clear();
}

void DebugConsoleHelper::RemovePages(std::vector<std::shared_ptr<Engine::DebugOptionContainer>>& pages) {
    for (const auto& page : pages) {
        Engine::DebugConsole::RemoveOptionContainer(page);
    }
    pages.clear();
}

const std::vector<std::shared_ptr<Engine::DebugOptionContainer>>& DebugConsoleHelper::RegisteredOptions(
    const Engine::Object& owner) const {
    // Shared by all unknown owners, so that the method can return a reference without adding an
    // entry to the map.
    static const std::vector<std::shared_ptr<Engine::DebugOptionContainer>> none;
    const auto found = registeredOptions.find(&owner);
    return found == registeredOptions.end() ? none : found->second;
}

std::vector<std::vector<uint8_t>>& DebugConsoleHelper::memoryLeaksTestReservedMemory() {
    static std::vector<std::vector<uint8_t>> blocks = [] {
        std::vector<std::vector<uint8_t>> reserved;
        reserved.reserve(1000);
        return reserved;
    }();
    return blocks;
}
