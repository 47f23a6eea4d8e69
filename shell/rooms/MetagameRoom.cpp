/*
 * Keeps the entry context, or null when its type differs.
 */
#include "shell/rooms/MetagameRoom.h"

void MetagameRoom::OnEnter(const std::shared_ptr<RoomContext>& roomContext) {
    Room::OnEnter(roomContext);
    context = std::dynamic_pointer_cast<MetagameRoomContext>(roomContext);
}
