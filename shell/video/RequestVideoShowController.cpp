/*
 * Holds one pending rewarded-video request and polls for its placement every frame. ShowVideo
 * stores the callbacks and activates the scene object, which lets Update run; Update either asks
 * for the ad or gives up after the waiting period, and both ways deactivate the object.
 */
#include "shell/video/RequestVideoShowController.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "framework/contracts/AdModule.h"
#include "shell/advertising/AdvertisingManagerFrostwell.h"

Engine::Ref<RequestVideoShowController> RequestVideoShowController::instance;

Engine::Ref<RequestVideoShowController> RequestVideoShowController::Instance() {
    if (!instance) {
        const Engine::Ref<Engine::GameObject> object =
            Engine::GameObject::Create("RequestVideoShowController");
        instance = object->AddComponent<RequestVideoShowController>();
    }
    return instance;
}

void RequestVideoShowController::ShowVideo(Engine::Action<> startShowing, Engine::Action<> cancelRewardVideo,
                                           Engine::Action<AdActionResultType> callBack,
                                           const std::string& placement) {
    // A request made while another is waiting replaces its callbacks without running them, and the
    // wait starts again from now.
    startShowingCallback = std::move(startShowing);
    cancelRewardVideoCallback = std::move(cancelRewardVideo);
    currentCallBack = std::move(callBack);
    adShowingPlacement = placement;
    startTime = Engine::DateTime::Now();
    gameObject().SetActive(true);
}

void RequestVideoShowController::CancelRequest() {
    // Taken out of the member before it runs, so a second cancel cannot run the same action again.
    const Engine::Action<> cancel = std::exchange(cancelRewardVideoCallback, {});
    gameObject().SetActive(false);
    cancel();
    currentCallBack = {};
    startShowingCallback = {};
}

void RequestVideoShowController::Update() {
    using Modules::Advertising::AdvertisingManagerFrostwell;
    using Modules::General::Abstraction::AdModule;
    const auto manager = AdvertisingManagerFrostwell::RegisteredManager();
    if (currentCallBack && manager != nullptr &&
        manager->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, adShowingPlacement)) {
        startShowingCallback();
        // The answer goes to whatever callback is pending when it comes (none after a cancel).
        manager->TryShowAdByModule(
            AdModule::RewardedVideo, adShowingPlacement,
            Engine::Action<AdActionResultType>([self = Engine::RefTo(this)](AdActionResultType result) {
                if (self) {
                    self->currentCallBack(result);
                }
            }));
        // Stops Update from asking for the same ad on the next frame. The callback stays stored
        // for the answer.
        gameObject().SetActive(false);
        return;
    }
    // Checked after availability, so a video that is ready on a late frame still wins. Exactly 2.0
    // s keeps waiting, 2.1 s gives up, and a missing start time counts as expired.
    const bool waitedTooLong =
        !startTime || (Engine::DateTime::Now() - *startTime).TotalSeconds() > WAITING_PERIOD;
    if (waitedTooLong) {
        // Copied first because CancelRequest clears the member. The cancel action therefore runs
        // before the NoInternet answer.
        const Engine::Action<AdActionResultType> callBack = currentCallBack;
        CancelRequest();
        callBack(AdActionResultType::NoInternet);
    }
}
