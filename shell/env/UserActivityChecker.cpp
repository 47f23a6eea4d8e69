/*
 * Decides when the piggy bank's periodic top-up may be offered, from dates in the preferences and
 * one in-memory flag. Initialize subscribes to the inventory and to the app's background event,
 * then takes the box's present value as a baseline. From then on the inventory event records the
 * moment the box fills, and going to the background records the leave date and reopens the
 * question. Initialize must run after Env has its inventory, otherwise no box changes are
 * followed.
 */
#include "shell/env/UserActivityChecker.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "framework/activity/ZqApplicationStateRegister.h"
#include "framework/prefs/CustomPrefs.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"

using Modules::General::CustomPrefs;

namespace {

// Serves as both waits: hours since the last top-up and hours away from the app.
constexpr double PeriodHours = 4.0;

const BalanceDataProvider& Balance() {
    const auto& provider = BalanceDataProvider::Instance();
    if (!provider) {
        throw Engine::InvalidOperationException(
            "The piggy-bank timing needs the balance data, which is not loaded yet");
    }
    return *provider;
}

// The inventory of Env, or none before Env exists.
std::shared_ptr<Inventory> CurrentInventory() {
    const auto& env = Env::Instance();
    return env ? env->Inventory() : nullptr;
}

// The time from a stored date to now. A date in the future (the clock was moved back) counts as no time at
// all, so that turning the clock back never shortens the wait.
Engine::TimeSpan SinceThen(Engine::DateTime then) {
    const Engine::TimeSpan span = Engine::DateTime::Now() - then;
    return span < Engine::TimeSpan() ? Engine::TimeSpan() : span;
}

}  // namespace

const std::shared_ptr<UserActivityChecker>& UserActivityChecker::Instance() {
    static const std::shared_ptr<UserActivityChecker> instance = std::make_shared<UserActivityChecker>();
    return instance;
}

// May be called repeatedly: the inventory handler is added only for an inventory not yet followed,
// and the background handler only while no token is held. Without these checks each call would add
// another handler.
void UserActivityChecker::Initialize() {
    const auto self = std::static_pointer_cast<UserActivityChecker>(shared_from_this());
    const auto inventory = CurrentInventory();
    if (!inventory) {
        Engine::Log::Warning("The user-activity checker starts without an inventory to follow");
    } else if (inventory != followedInventory.lock()) {
        inventory->OnBucksBoxValueUpdated.Add(Inventory::CountEvent::Handler::BindWeak(
            self, &UserActivityChecker::Inventory_OnBucksBoxValueUpdated));
        followedInventory = inventory;
    }
    if (!backgroundToken) {
        backgroundToken = Modules::General::ZqApplicationStateRegister::AddOnApplicationEnteredBackground(
            Engine::Action<bool>::BindWeak(
                self, &UserActivityChecker::ZqApplicationStateRegister_OnApplicationEnteredBackground));
    }
    // Runs on each call, even when both subscriptions already exist, so the baseline matches the
    // current inventory.
    InitializeValues();
}

// A soft restart passes false and keeps the flag, so restarting within one stay in the foreground
// does not reopen the top-up question.
void UserActivityChecker::ResetState(bool wholeProcess) {
    followedInventory.reset();
    backgroundToken = {};
    lastBucksBoxValue = 0;
    if (wholeProcess) {
        isCoinsBoxPeriodicRewardChecked = false;
    }
}

void UserActivityChecker::InitializeValues() {
    const auto inventory = CurrentInventory();
    // The baseline lets the first box event tell a box that has just filled from one that was full
    // already.
    lastBucksBoxValue = inventory ? inventory->BucksBox() : 0;
    // A new player's wait starts now, so the first top-up is at least 4 hours away.
    if (!CustomPrefs::HasKey(LAST_COINS_BOX_KEY)) {
        SetLastCoinsBoxPeriodicRewardDate(Engine::DateTime::Now());
    }
    if (!CustomPrefs::HasKey(LAST_COINS_BOX_OPEN_KEY)) {
        SetLastCoinsBoxOpenDate(Engine::DateTime::Now());
    }
}

// Example: last top-up at 09:00, app left at 10:00. Asked first at 15:00, it answers true, as 6
// and 5 hours have passed. Asked first at 12:00 it answers false, and a second question at 15:00
// in the same stay is false too.
bool UserActivityChecker::IsCoinsBoxPeriodicRewardAvailable() {
    bool available = false;
    if (Balance().IsCoinsBoxEnabled() && !isCoinsBoxPeriodicRewardChecked &&
        TimeSinceLastCoinsBoxPeriodicReward().TotalHours() >= PeriodHours) {
        available = TimeSinceLastLeave().TotalHours() >= PeriodHours;
    }
    // Set whatever the answer is, so a refusal also uses up the question. If the balance data is
    // missing, Balance() throws before this line and the question stays open.
    isCoinsBoxPeriodicRewardChecked = true;
    return available;
}

void UserActivityChecker::UpdateCoinsBoxPeriodicRewardTime() {
    SetLastCoinsBoxPeriodicRewardDate(Engine::DateTime::Now());
}

void UserActivityChecker::UpdateCoinsBoxOpenTime() {
    SetLastCoinsBoxOpenDate(Engine::DateTime::Now());
}

Engine::DateTime UserActivityChecker::LastLeaveDate() const {
    // Falling back to now makes the absence about zero, so the top-up is refused until a leave has
    // been stored.
    return CustomPrefs::GetDateTime(LAST_LEAVE_KEY, Engine::DateTime::Now());
}

void UserActivityChecker::SetLastLeaveDate(Engine::DateTime value) {
    CustomPrefs::SetDateTime(LAST_LEAVE_KEY, value, true);
}

Engine::DateTime UserActivityChecker::LastCoinsBoxPeriodicRewardDate() const {
    return CustomPrefs::GetDateTime(LAST_COINS_BOX_KEY, Engine::DateTime::Now());
}

void UserActivityChecker::SetLastCoinsBoxPeriodicRewardDate(Engine::DateTime value) {
    CustomPrefs::SetDateTime(LAST_COINS_BOX_KEY, value, true);
}

Engine::DateTime UserActivityChecker::LastCoinsBoxOpenDate() const {
    return CustomPrefs::GetDateTime(LAST_COINS_BOX_OPEN_KEY, Engine::DateTime::MinValue());
}

void UserActivityChecker::SetLastCoinsBoxOpenDate(Engine::DateTime value) {
    CustomPrefs::SetDateTime(LAST_COINS_BOX_OPEN_KEY, value, true);
}

Engine::DateTime UserActivityChecker::LastCoinsBoxFullDate() const {
    return CustomPrefs::GetDateTime(LAST_COINS_BOX_FULL_KEY, Engine::DateTime::MinValue());
}

void UserActivityChecker::SetLastCoinsBoxFullDate(Engine::DateTime value) {
    CustomPrefs::SetDateTime(LAST_COINS_BOX_FULL_KEY, value, true);
}

Engine::TimeSpan UserActivityChecker::TimeSinceLastLeave() const {
    return SinceThen(LastLeaveDate());
}

Engine::TimeSpan UserActivityChecker::TimeSinceLastCoinsBoxPeriodicReward() const {
    return SinceThen(LastCoinsBoxPeriodicRewardDate());
}

void UserActivityChecker::Inventory_OnBucksBoxValueUpdated(int32_t /*amount*/,
                                                           Engine::Ref<Engine::Transform> /*animationRoot*/,
                                                           Engine::Action<> /*callback*/) {
    const auto inventory = CurrentInventory();
    if (!inventory) {
        return;
    }
    const int32_t maximum = Balance().CoinsBoxMaxAmount();
    // Only the step from below the maximum to the maximum stores the date. With a maximum of 500,
    // going from 480 to 500 stores it; a later event at 500 does not move it.
    if (lastBucksBoxValue < maximum && inventory->BucksBox() >= maximum) {
        SetLastCoinsBoxFullDate(Engine::DateTime::Now());
    }
    // Updated on each event, also when the box is emptied, so that the next filling is noticed
    // again.
    lastBucksBoxValue = inventory->BucksBox();
}

void UserActivityChecker::ZqApplicationStateRegister_OnApplicationEnteredBackground(
    bool isEnteredBackground) {
    // Coming back to the foreground changes nothing, which keeps the leave date readable for the
    // question asked after the return.
    if (isEnteredBackground) {
        SetLastLeaveDate(Engine::DateTime::Now());
        isCoinsBoxPeriodicRewardChecked = false;
    }
}
