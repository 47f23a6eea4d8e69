#pragma once

#include "engine/core/Object.h"

// Base of the data handed into a room when it is entered; the room manager passes it through unread.
class RoomContext : public Engine::Object {
public:
    RoomContext() = default;
};
