#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "shell/rooms/MetagameRoomContext.h"
#include "shell/rooms/Room.h"

// The sweet shop between levels. On entry it keeps its context; its scene controller belongs to the
// metagame and registers itself here, held as a plain behaviour reference.
class MetagameRoom : public Room {
public:
    MetagameRoom() = default;

    void OnEnter(const std::shared_ptr<RoomContext>& context) override;

    // The context of the current entry when it was a MetagameRoomContext, else none.
    const std::shared_ptr<MetagameRoomContext>& Context() const { return context; }
    const Engine::Ref<Engine::Behaviour>& Controller() const { return controller; }
    void OnMetagameLoaded(Engine::Ref<Engine::Behaviour> metagameController) {
        controller = std::move(metagameController);
    }

private:
    std::shared_ptr<MetagameRoomContext> context;
    Engine::Ref<Engine::Behaviour> controller;
};
