/*
 * Pins down when the coins box top-up is offered and which dates are stored for it, using a clock
 * that the tests move by hand. The tests start a checker and drive it from outside, by reporting
 * background and foreground through the state register or by changing the inventory. The dates
 * live in the preferences, so flush counts show when a write happens, and several checkers read
 * the same values. Moving the clock does not count as leaving: the trip to the background and the
 * return must be reported around it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EnvTestSupport.h"
#include "engine/core/TimeSpan.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/activity/ZqApplicationStateRegister.h"
#include "framework/prefs/CustomPrefs.h"
#include "shell/env/UserActivityChecker.h"
#include "shell/inventory/Inventory.h"

namespace {

using Modules::General::CustomPrefs;
using Modules::General::ZqApplicationStateRegister;

class UserActivityCheckerTest : public EnvTest::EnvFixture {
protected:
    void SetUp() override {
        EnvFixture::SetUp();
        CreateEnv(false);
    }

    // Two calls in one test give two checkers over the same stored dates, which is how a later
    // start of the app is played.
    std::shared_ptr<UserActivityChecker> Started() {
        auto checker = std::make_shared<UserActivityChecker>();
        checker->Initialize();
        return checker;
    }

    void Advance(double hours) { now = now + Engine::TimeSpan::FromHours(hours); }

    static void GoToBackground() { ZqApplicationStateRegister::ApplicationChangedState(false); }
    static void ComeBack() { ZqApplicationStateRegister::ApplicationChangedState(true); }
};

TEST_F(UserActivityCheckerTest, FirstStartStoresTheTopUpAndOpenDatesAndOffersNothing) {
    const size_t flushes = store->FlushCount();
    const auto checker = Started();

    EXPECT_EQ(CustomPrefs::GetDateTime(UserActivityChecker::LAST_COINS_BOX_KEY), Engine::DateTime::Now());
    EXPECT_EQ(CustomPrefs::GetDateTime(UserActivityChecker::LAST_COINS_BOX_OPEN_KEY),
              Engine::DateTime::Now());
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("last_leave_date"));
    // One flush for each of the two dates just stored.
    EXPECT_EQ(store->FlushCount(), flushes + 2);
    EXPECT_EQ(checker->TimeSinceLastLeave(), Engine::TimeSpan());
    // The full date was not stored and reads as the minimum date, so it sorts before the open
    // date.
    EXPECT_LT(checker->LastCoinsBoxFullDate(), checker->LastCoinsBoxOpenDate());
    EXPECT_FALSE(checker->IsCoinsBoxPeriodicRewardAvailable());

    // A later start keeps the stored dates.
    Advance(1);
    Started();
    // The second start left the stored top-up date alone; had it written a new one, this would
    // read 0 hours.
    EXPECT_EQ(checker->TimeSinceLastCoinsBoxPeriodicReward(), Engine::TimeSpan::FromHours(1));
}

TEST_F(UserActivityCheckerTest, TopUpNeedsFourHoursSinceTheLastAndFourHoursAwayOncePerStay) {
    const auto checker = Started();
    GoToBackground();
    // Exactly four hours are enough for both limits, since the top-up date and the leave date were
    // stored at the same moment.
    Advance(4);
    ComeBack();
    EXPECT_TRUE(checker->IsCoinsBoxPeriodicRewardAvailable());
    EXPECT_FALSE(checker->IsCoinsBoxPeriodicRewardAvailable());  // asked already in this stay

    // Staying in the app for hours offers nothing; a short trip away is not enough either.
    Advance(5);
    GoToBackground();
    Advance(3.9);
    // By now 4 + 5 + 3.9 = 12.9 hours have passed since the stored top-up, so only the 3.9 hours
    // away stand against the offer.
    ComeBack();
    EXPECT_FALSE(checker->IsCoinsBoxPeriodicRewardAvailable());
    GoToBackground();
    Advance(4);
    ComeBack();
    // This absence is long enough, so the top-up date, now set to the present, is what blocks the
    // offer.
    checker->UpdateCoinsBoxPeriodicRewardTime();  // a top-up was just granted
    EXPECT_FALSE(checker->IsCoinsBoxPeriodicRewardAvailable());
}

TEST_F(UserActivityCheckerTest, ClockMovedBackCountsAsNoTimeAndAnUnreadableDateAsItsDefault) {
    const auto checker = Started();
    GoToBackground();
    Advance(-10);
    ComeBack();
    // The stored dates now lie 10 hours ahead, and the difference is cut to zero instead of being
    // given as -10 hours.
    EXPECT_EQ(checker->TimeSinceLastLeave(), Engine::TimeSpan());
    EXPECT_EQ(checker->TimeSinceLastCoinsBoxPeriodicReward(), Engine::TimeSpan());
    EXPECT_FALSE(checker->IsCoinsBoxPeriodicRewardAvailable());

    Engine::PlayerPrefs::SetString(UserActivityChecker::LAST_COINS_BOX_OPEN_KEY, "not a date");
    Engine::LogCapture warnings;
    EXPECT_EQ(checker->LastCoinsBoxOpenDate(), Engine::DateTime::MinValue());
}

TEST_F(UserActivityCheckerTest, DisabledPiggyBankNeverOffersButStillCountsTheQuestion) {
    const auto checker = Started();
    GoToBackground();
    Advance(6);
    balance->isCoinsBoxEnabled = false;
    // Six hours satisfy both limits, so the switched-off box alone causes this refusal. The
    // question is used up all the same, which is why the next one fails with the box enabled
    // again.
    EXPECT_FALSE(checker->IsCoinsBoxPeriodicRewardAvailable());
    balance->isCoinsBoxEnabled = true;
    EXPECT_FALSE(checker->IsCoinsBoxPeriodicRewardAvailable());
}

TEST_F(UserActivityCheckerTest, LeavingStoresTheDateAtOnceAndComingBackChangesNothing) {
    const auto checker = Started();
    Advance(2);
    const size_t flushes = store->FlushCount();
    GoToBackground();
    EXPECT_EQ(checker->LastLeaveDate(), Engine::DateTime::Now());
    EXPECT_EQ(store->FlushCount(), flushes + 1);
    Advance(1);
    ComeBack();
    // The hour is measured from the stored leave date; a date rewritten on return would give zero.
    EXPECT_EQ(checker->TimeSinceLastLeave(), Engine::TimeSpan::FromHours(1));
}

TEST_F(UserActivityCheckerTest, FullDateMovesOnlyWhenThePiggyBankFillsFromBelow) {
    Inventory& inventory = *env().Inventory();
    inventory.SetBucksBox(45);
    const auto checker = Started();
    const Engine::DateTime never = checker->LastCoinsBoxFullDate();
    EXPECT_EQ(never, Engine::DateTime::MinValue());

    // 45 + 3 = 48 stays below the maximum, so no date is stored; the 10 added an hour later reach
    // it.
    inventory.IncreaseBucksBoxValue(3, {}, {});
    EXPECT_EQ(checker->LastCoinsBoxFullDate(), never);
    Advance(1);
    inventory.IncreaseBucksBoxValue(10, {}, {});
    const Engine::DateTime filled = Engine::DateTime::Now();
    EXPECT_EQ(checker->LastCoinsBoxFullDate(), filled);

    Advance(1);
    inventory.IncreaseBucksBoxValue(10, {}, {});  // stays at the maximum
    EXPECT_TRUE(inventory.TryRecieveBucksBoxValue(1, {}, {}));
    EXPECT_EQ(checker->LastCoinsBoxFullDate(), filled);
}

TEST_F(UserActivityCheckerTest, InitializingAgainFollowsEachSourceOnce) {
    const auto checker = Started();
    checker->Initialize();
    // A second subscription would count 2 here, and a second one to the state register would flush
    // twice below.
    EXPECT_EQ(env().Inventory()->OnBucksBoxValueUpdated.Count(), 1);
    const size_t flushes = store->FlushCount();
    GoToBackground();
    EXPECT_EQ(store->FlushCount(), flushes + 1);
}

}  // namespace
