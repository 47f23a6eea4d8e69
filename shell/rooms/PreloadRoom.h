#pragma once

#include <memory>

#include "shell/rooms/Room.h"

// The first room of a process: it covers the screen with the start-up overlay and moves on to the
// metagame room, or on a fresh install (level index 0) to the gameplay room, without a reload.
class PreloadRoom : public Room {
public:
    PreloadRoom() = default;

    void OnEnter(const std::shared_ptr<RoomContext>& context) override;
};
