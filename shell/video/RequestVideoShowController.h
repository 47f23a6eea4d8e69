#pragma once

#include <optional>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "framework/contracts/AdActionResultType.h"
#include "shell/vorn/BehaviourBase.h"

// Waits a short while for a rewarded placement to become available, then requests its video; a
// placement that stays closed for WAITING_PERIOD seconds of wall-clock time ends the request with
// NoInternet. One per process, on a scene object of its own that is active only while it waits.
class RequestVideoShowController : public Vorn::BehaviourBase {
public:
    using AdActionResultType = Modules::General::Abstraction::AdActionResultType;

    static constexpr float WAITING_PERIOD = 2.0f;

    // The one controller; made, on a new object "RequestVideoShowController", when there is none.
    [[nodiscard]] static Engine::Ref<RequestVideoShowController> Instance();

    // Keeps the actions and the placement, notes the time and starts waiting.
    void ShowVideo(Engine::Action<> startShowingCallback, Engine::Action<> cancelRewardVideoCallback,
                   Engine::Action<AdActionResultType> currentCallBack, const std::string& adShowingPlacement);
    // Stops waiting: runs the cancel action once and drops the pending callbacks.
    void CancelRequest();

    Engine::Action<AdActionResultType> currentCallBack;
    Engine::Action<> startShowingCallback;
    Engine::Action<> cancelRewardVideoCallback;
    std::string adShowingPlacement;
    // When the request was made; none for a controller that was never asked.
    std::optional<Engine::DateTime> startTime;

protected:
    void Update() override;

private:
    static Engine::Ref<RequestVideoShowController> instance;
};
