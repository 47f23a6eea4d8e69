/*
 * Offers the next shape in return for watching a rewarded video, through a bubble in the sweet
 * shop. Once an initial delay has passed, each frame runs a chain of checks, and the first one
 * that fails leaves the bubble unshown until a later frame tries again. When the bubble reports
 * that the video was shown, OnVideoShowed records the level in PlayerPrefs, gives the shape to the
 * inventory and tells the listeners. That record limits the offer to one shape per level.
 */
#include "progression/metagame/MetagamePersBubble.h"

#include "ads_analytics/advertising/AdContractData.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/rendering/Camera.h"
#include "engine/runtime/Time.h"
#include "framework/contracts/AdModule.h"
#include "framework/reachability/ReachabilityHandler.h"
#include "progression/metagame/MetagameController.h"
#include "progression/metagame/MetagameRoomUI.h"
#include "progression/metagame/ScenePivot.h"
#include "shell/advertising/AdvertisingManagerFrostwell.h"
#include "shell/content/ContentManager.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/RoomManager.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundHelper.h"

namespace {

using Modules::General::Abstraction::AdModule;

// Gives an empty reference while Env, its rooms or the metagame room is missing, and
// UpdatePersBubble then skips the frame.
Engine::Ref<MetagameController> Controller() {
    const std::shared_ptr<Env>& env = Env::Instance();
    const std::shared_ptr<MetagameRoom> room = env && env->Rooms() ? env->Rooms()->MetagameRoom() : nullptr;
    return room ? Engine::Ref<MetagameController>::Cast(room->Controller()) : Engine::Ref<MetagameController>();
}

}  // namespace

void MetagamePersBubble::Start() {
    // The delay before the first bubble is counted from this moment.
    startTime = Engine::Time::realtimeSinceStartup();
}

void MetagamePersBubble::Update() {
    UpdatePersBubble();
}

bool MetagamePersBubble::IsVideoAvailable() {
    const auto manager = Modules::Advertising::AdvertisingManagerFrostwell::RegisteredManager();
    if (!manager || !manager->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, WatchVideoBubble::Placement)) {
        return false;
    }
    // An available ad module is not enough: while the device is offline, no video counts as
    // available.
    return Modules::General::ReachabilityHandler::Instance()->NetworkStatus() !=
           Modules::General::NetworkStatus::NotReachable;
}

bool MetagamePersBubble::IsRewardOffered() {
    const auto manager = Modules::Advertising::AdvertisingManagerFrostwell::RegisteredManager();
    if (!manager) {
        return false;
    }
    // A settings lookup that throws counts as no offer, so the exception does not escape into the
    // frame update.
    try {
        const auto settings = manager->GetPlacementSettings(SettingsPlacement);
        return settings && settings->showAdsState == Modules::General::Abstraction::RewardedVideoShowingAdsState::Rewarded;
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("MetagamePersBubble: no rewarded settings for the bubble: ") + error.what());
        return false;
    }
}

void MetagamePersBubble::UpdatePersBubble() {
    if (Engine::Time::realtimeSinceStartup() - startTime < TIMEDELAY_BEFORE_POPUP || !persBubble) {
        return;
    }
    const Engine::Ref<MetagameController> controller = Controller();
    if (!controller) {
        return;
    }
    const bool available = IsVideoAvailable();
    if (persBubble->IsShowing()) {
        // An open bubble depends on availability alone; the level, shape and pivot checks below
        // apply only before it is shown.
        if (!available) {
            persBubble->Hide();
        }
        return;
    }
    if (!available || !IsRewardOffered()) {
        return;
    }
    const std::shared_ptr<Env>& env = Env::Instance();
    // The controller was reached through Env, so the instance is known to exist here.
    const int32_t levelIndex = env->Inventory()->CurrentLevelIndex();
    // With 7 stored, the bubble stays away at level index 7 and can return at 8. A missing key
    // reads as -1, which matches no index from 0 up.
    if (Engine::PlayerPrefs::GetInt(PREFS_KEY, -1) == levelIndex) {
        return;
    }
    const auto next = env->Inventory()->GetNext(ContentAsset::AssetType::Shape);
    if (!next || !controller->Pivots()) {
        return;
    }
    const auto viewPoint = ScenePivot::GetPivotViewPoint(*controller->Pivots(), ScenePivot::Subject::MetaPersBubble);
    if (!viewPoint) {
        return;
    }
    Show(next->Info, *viewPoint);
}

void MetagamePersBubble::Show(const std::shared_ptr<ContentItemInfo>& shape, Engine::Vector3 viewPoint) {
    const auto menu = GetComponentInParent<MetagameRoomUI>(true);
    if (!menu || !menu->UICamera) {
        return;
    }
    // Moves the origin from the viewport's corner to its middle, so the bubble receives offsets
    // from the centre. For a camera that fills a screen 1000 pixels wide, x = 0.75 becomes 0.25
    // and then 250.
    const Engine::Vector3 centred{viewPoint.x - 0.5f, viewPoint.y - 0.5f, viewPoint.z};
    const Engine::Vector3 screen = menu->UICamera->ViewportToScreenPoint(centred);
    const std::shared_ptr<Env>& env = Env::Instance();
    const auto icons = env->Content()->LoadContentItemIconRef(shape->assetType, shape->name);
    if (env->Sound()) {
        env->Sound()->PlaySound(AudioKeys::UI::PopupCloud, false);
    }
    // A missing icon does not stop the offer: the bubble is then given an empty sprite.
    persBubble->Show(screen.x, screen.y, icons ? icons->Icon : Engine::Ref<Engine::Sprite>(), shape->name,
                     [self = Engine::RefTo(this), shape] {
                         // The callback can arrive after this component is gone, so the reference
                         // is tested first. The captured shape pointer keeps the item alive until
                         // then.
                         if (self) {
                             self->OnVideoShowed(shape);
                         }
                     });
}

void MetagamePersBubble::OnVideoShowed(const std::shared_ptr<ContentItemInfo>& shape) {
    const std::shared_ptr<Env>& env = Env::Instance();
    if (!env) {
        return;
    }
    // Written only after the video, so a bubble that was merely shown or hidden leaves this level
    // open for another offer.
    Engine::PlayerPrefs::SetInt(PREFS_KEY, env->Inventory()->CurrentLevelIndex());
    env->Inventory()->ReceiveShape(shape->name, true, true, true);
    // Raised last, so that listeners run after the inventory has been handed the shape.
    OnNewShape.Invoke(shape);
}
