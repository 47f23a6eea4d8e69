#include "shell/rooms/PreloadRoom.h"

#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/GameplayRoomContext.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/MetagameRoomContext.h"
#include "shell/rooms/RoomManager.h"
#include "shell/ui/UIManager.h"

namespace {

// Moves on from the preload room once the start-up cover is on screen; the cover is closed when the
// next room was entered, or at once when the switch is refused.
void MoveOn(const std::shared_ptr<UIOverlay::OverlayInstance>& request) {
    const std::shared_ptr<Env>& env = Env::Instance();
    const Engine::Action<> closeRequest = [request] { request->Close(); };
    bool switched = false;
    if (env->Inventory()->CurrentLevelIndex() != 0) {
        switched = env->Rooms()->SwitchToRoom<MetagameRoom>(
            false,
            std::make_shared<MetagameRoomContext>(MetagameRoomContext::GameplaySessionResult::None, nullptr),
            closeRequest);
    } else {
        switched = env->Rooms()->SwitchToRoom<GameplayRoom>(false, std::make_shared<GameplayRoomContext>(),
                                                            closeRequest);
    }
    if (!switched) {
        request->Close();
    }
}

}  // namespace

void PreloadRoom::OnEnter(const std::shared_ptr<RoomContext>& context) {
    Room::OnEnter(context);
    Env::Instance()->UI()->Overlay().SetImmediately(Engine::RefTo<Engine::Object>(this),
                                                    UIConfig::Current().StartupOverlayColor(), &MoveOn);
}
