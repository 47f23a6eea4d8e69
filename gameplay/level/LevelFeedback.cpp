/*
 * Walks from Env through the rooms to the level's controller, clearing the old link first; each
 * read casts the stored reference again and gives nullptr when that fails.
 */
#include "gameplay/level/LevelFeedback.h"

#include "shell/env/Env.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/RoomManager.h"

bool LevelFeedbackLink::Link() {
    controller = {};
    const auto& env = Env::Instance();
    if (!env || !env->Rooms()) {
        return false;
    }
    if (const auto room = env->Rooms()->GameplayRoom()) {
        controller = room->Controller();
    }
    return Feedback() != nullptr;
}

ILevelFeedback* LevelFeedbackLink::Feedback() const {
    return dynamic_cast<ILevelFeedback*>(controller.Get());
}
