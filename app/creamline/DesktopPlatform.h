#pragma once

#include <filesystem>

#include "engine/core/Event.h"

namespace Engine {
class Player;
}

namespace Creamline {

// The desktop device around the game: the SDK stand-ins behave like a plausible phone, every call the
// game makes of them is written to journal.jsonl in the data folder, they are ticked once a frame, the
// player's visibility changes reach the Java side's activity listener as a phone's would, and the running
// activity can set an alarm and have its process killed.
class DesktopPlatform {
public:
    DesktopPlatform(const std::filesystem::path& dataDir, Engine::Player& player);
    ~DesktopPlatform();

    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // The stand-ins as a new process of the app finds them on the device: their desktop behaviour and the
    // running activity. Made by the constructor, and again for each relaunch of the app.
    static void InstallStandIns(const std::filesystem::path& dataDir);

    [[nodiscard]] bool journalOpen() const { return journalOpen_; }
    [[nodiscard]] const std::filesystem::path& journalPath() const { return journalPath_; }

private:
    Engine::Player& player_;
    std::filesystem::path journalPath_;
    bool journalOpen_ = false;
    Engine::EventToken visibility_;
};

}  // namespace Creamline
