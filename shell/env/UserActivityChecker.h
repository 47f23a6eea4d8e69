#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TimeSpan.h"
#include "engine/scene/Transform.h"

class Inventory;

// Keeps the wall-clock dates behind the piggy bank's timing (last leave to the background, last periodic
// top-up, last opening of the piggy-bank box, last time it became full) and answers whether the periodic
// top-up may be offered now: at most once per stay in the foreground, and only after 4 hours since the last
// top-up and 4 hours away from the app. Dates are local times stored with an immediate flush.
class UserActivityChecker : public Engine::Object {
public:
    static constexpr std::string_view LAST_LEAVE_KEY = "last_leave_date";
    static constexpr std::string_view LAST_COINS_BOX_KEY = "last_coins_box_date";
    static constexpr std::string_view LAST_COINS_BOX_OPEN_KEY = "last_coins_box_open_date";
    static constexpr std::string_view LAST_COINS_BOX_FULL_KEY = "last_coins_box_full_date";

    // The single checker of the process, made on first use.
    static const std::shared_ptr<UserActivityChecker>& Instance();

    UserActivityChecker() = default;

    // Follows the piggy bank of Env's inventory and the app's trips to the background, and stores the
    // top-up and open dates as now when they are missing. Called before the first room is entered, again
    // after a soft restart: each inventory and the background event are followed once.
    void Initialize();

    // Forgets the followed inventory and the background subscription, which a fresh start of the game has
    // dropped, so that the next Initialize follows them again; a fresh process also forgets that the
    // question was asked.
    void ResetState(bool wholeProcess);

    // Whether the periodic top-up may be offered; every call but the first since the process started or the
    // app last went to the background answers false.
    bool IsCoinsBoxPeriodicRewardAvailable();
    void UpdateCoinsBoxPeriodicRewardTime();
    void UpdateCoinsBoxOpenTime();

    // Now when never stored.
    Engine::DateTime LastLeaveDate() const;
    void SetLastLeaveDate(Engine::DateTime value);
    // Now when never stored.
    Engine::DateTime LastCoinsBoxPeriodicRewardDate() const;
    void SetLastCoinsBoxPeriodicRewardDate(Engine::DateTime value);
    // The minimum date-time when never stored.
    Engine::DateTime LastCoinsBoxOpenDate() const;
    void SetLastCoinsBoxOpenDate(Engine::DateTime value);
    // The minimum date-time when never stored.
    Engine::DateTime LastCoinsBoxFullDate() const;
    void SetLastCoinsBoxFullDate(Engine::DateTime value);
    // Zero, not negative, when the stored date lies ahead of the clock.
    Engine::TimeSpan TimeSinceLastLeave() const;
    Engine::TimeSpan TimeSinceLastCoinsBoxPeriodicReward() const;

private:
    void InitializeValues();
    void Inventory_OnBucksBoxValueUpdated(int32_t amount, Engine::Ref<Engine::Transform> animationRoot,
                                          Engine::Action<> callback);
    void ZqApplicationStateRegister_OnApplicationEnteredBackground(bool isEnteredBackground);

    bool isCoinsBoxPeriodicRewardChecked = false;
    int32_t lastBucksBoxValue = 0;
    std::weak_ptr<Inventory> followedInventory;
    Engine::EventToken backgroundToken;
};
