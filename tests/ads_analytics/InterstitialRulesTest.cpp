/*
 * Checks when the ad manager may show a full-screen ad: after a delay, at a placement, on return
 * from the background or after a stretch without input. Tests move the time themselves with
 * Advance and Frame and raise the ad's show and hide events by hand, while the journal records
 * what was requested and answered. Start() comes before the requests, and an ad has to be marked
 * as loaded to be shown. The timers behind these rules are also tested on their own, with frames
 * of a quarter second whose sums are exact.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/advertising/InactivityTimer.h"
#include "ads_analytics/advertising/SimpleTimer.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "tests/ads_analytics/AdManagerTestSupport.h"

namespace {

using namespace AdTest;
using Modules::Advertising::InactivityTimer;
using Modules::Advertising::SimpleTimer;
using Modules::General::Abstraction::AbTestRvSettings;
using Modules::General::Abstraction::RewardedVideoShowingAdsState;
using Modules::General::Abstraction::RvPlacementAbTestData;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InterstitialRules : public AdManagerFixture {
protected:
    // Shows a loaded full-screen ad of the module and closes it with `result`.
    void ShowAndClose(AdModule module, const std::string& placement, Result result) {
        // Both kinds are marked as loaded, so a refusal comes from the manager's rules and not
        // from a missing ad.
        service->rewarded->loaded = true;
        service->interstitial->loaded = true;
        manager->TryShowAdByModule(module, placement, {});
        // The cast gives both branches of the conditional one common type, so either implementor
        // can be bound to the reference.
        Modules::Advertising::EventAdsImplementor& implementor =
            module == AdModule::RewardedVideo
                ? static_cast<Modules::Advertising::EventAdsImplementor&>(*service->rewarded)
                : *service->interstitial;
        // The events are raised whether or not the request was granted. Tests of refused requests
        // rely on this: the manager must not count a display it did not start.
        implementor.Invoke_OnAdShow(Result::Success, 0, "", "unit");
        implementor.Invoke_OnAdHide(result, "", "unit", placement, "watched");
    }
};

// The delay is 30 seconds, counted here from the close of the rewarded video: 29 seconds still
// refuse, and 29 + 1 = 30 allow the ad. The limit itself is inside the allowed range.
TEST_F(InterstitialRules, TheDelayRunsFromTheLastFullScreenCloseAndEndsAtItsLength) {
    Start();
    service->interstitial->loaded = true;
    manager->TryShowAdByModule(AdModule::Interstitial, "BeforeResult", Note("first"));
    EXPECT_THAT(journal, testing::Contains("ShowInterstitial BeforeResult"));
    service->interstitial->Invoke_OnAdShow(Result::Error, 0, "", "unit");

    // A display failure does not restart the delay; a skipped rewarded video does.
    ShowAndClose(AdModule::RewardedVideo, "shop", Result::Skip);
    Advance(29);
    manager->TryShowAdByModule(AdModule::Interstitial, "BeforeResult", Note("at 29 s"));
    EXPECT_THAT(Answers("first"), ElementsAre("Error"));
    EXPECT_THAT(Answers("at 29 s"), ElementsAre("NotAvailable"));

    Advance(1);
    // Emptied so that the exact match below covers the last request alone.
    journal.clear();
    manager->TryShowAdByModule(AdModule::Interstitial, "BeforeResult", Note("at 30 s"));
    EXPECT_THAT(journal, ElementsAre("ShowInterstitial BeforeResult", "OnAdStarted Interstitial Success"));
}

// Ten seconds after a close, the availability query ignores the delay for this placement, but the
// request does not. A caller told that an ad is available must still be ready for NotAvailable.
TEST_F(InterstitialRules, TheNineChestsPlacementSkipsTheDelayButItsRequestsWaitForIt) {
    Start();
    ShowAndClose(AdModule::Interstitial, "BeforeResult", Result::Skip);
    Advance(10);

    EXPECT_TRUE(manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "9ChestInterstitial"));
    EXPECT_FALSE(manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "BeforeResult"));
    manager->TryShowAdByModule(AdModule::Interstitial, "9ChestInterstitial", Note("request"));
    EXPECT_THAT(Answers("request"), ElementsAre("NotAvailable"));
}

TEST_F(InterstitialRules, OnlyDisplayedInterstitialsAreCountedAndBlockSound) {
    Start();
    ShowAndClose(AdModule::Interstitial, "BeforeResult", Result::Skip);
    ShowAndClose(AdModule::RewardedVideo, "shop", Result::Success);
    // Lets the delay after the rewarded video run out, so that what stops the next interstitial is
    // the tuning.
    Advance(30);
    ShowAndClose(AdModule::Interstitial, "AfterResult", Result::Skip);
    // Switched off by the default tuning: no show, nothing counted.
    EXPECT_EQ(manager->InterstitialTimesShown(), 1);

    tuning->SetisNeedShowInterstitialAfterResult(true);
    Advance(30);
    ShowAndClose(AdModule::Interstitial, "AfterResult", Result::Skip);
    EXPECT_EQ(manager->InterstitialTimesShown(), 2);
    // Three ads reached the screen, two interstitials and one rewarded video, and two sound calls
    // for each make six. The refused one adds none.
    EXPECT_EQ(Sound().calls.size(), 6u);
}

TEST_F(InterstitialRules, ComingBackFromTheBackgroundAsksForOneInterstitialAtTheNextPass) {
    Start();
    service->interstitial->loaded = true;
    Frame();
    Modules::General::ZqApplicationStateRegister::ApplicationChangedState(false);
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
    }
    EXPECT_THAT(journal, IsEmpty());

    Modules::General::ZqApplicationStateRegister::ApplicationChangedState(true);
    EXPECT_THAT(journal, IsEmpty());
    // The return itself shows nothing; the request is made in a frame. The second frame proves
    // that it is not repeated.
    Frame();
    Frame();
    EXPECT_THAT(journal, ElementsAre("ShowInterstitial Background", "OnAdStarted Interstitial Success"));
}

TEST_F(InterstitialRules, AnInactiveStretchAsksForOneInterstitialAndRestartsTheTimer) {
    // Shortened to one second, before the manager starts and the timer is created, so that the
    // frames below outlast it.
    tuning->SetdelayBetweenInactivityInterstitials(1.0f);
    Start();
    service->interstitial->loaded = true;
    // The timer asks this on its updates and counts while it returns true, which is how an ad on
    // screen stops the count.
    manager->CreateInactivityTimer(Engine::Func<bool>([this] { return !manager->IsFullScreenAdShowing(); }));
    const Engine::Ref<InactivityTimer> timer = InactivityTimer::InstanceIfExist();
    ASSERT_TRUE(timer);

    for (int frame = 0; frame < 70; ++frame) {
        Frame();
    }
    EXPECT_THAT(journal, ElementsAre("ShowInterstitial Inactivity", "OnAdStarted Interstitial Success"));
    // The ad on screen holds the timer; its close restarts it.
    const float held = timer->InactivityTime();
    Frame();
    EXPECT_EQ(timer->InactivityTime(), held);
    service->interstitial->Invoke_OnAdShow(Result::Success, 0, "", "unit");
    service->interstitial->Invoke_OnAdHide(Result::Skip, "", "unit", "Inactivity", "watched");
    EXPECT_EQ(timer->InactivityTime(), 0.0f);
    EXPECT_EQ(manager->InactivityTime(), 0.0f);
}

// An ordinary behaviour of the timer's class, so that each test has its own.
class LocalInactivityTimer : public InactivityTimer {
public:
    bool IsSingletonObject() const override { return false; }
};

class InactivityTimerTest : public AdManagerFixture {
protected:
    void SetUp() override {
        AdManagerFixture::SetUp();
        // The type is registered, with its base and constructor, before AddComponent asks for it.
        // SetUp runs before each test, so the same registration is made repeatedly.
        Engine::TypeRegistry::Register<LocalInactivityTimer>("AdTest", "LocalInactivityTimer", "Tests")
            .Base<InactivityTimer>()
            .Constructor<>();
        const auto object = Engine::GameObject::Create("Timer");
        timer = object->AddComponent<LocalInactivityTimer>();
        timer->OnUpdateInactivityTimer.Add(Engine::Action<>([this] { ++ticks; }));
    }

    Engine::Ref<LocalInactivityTimer> timer;
    int ticks = 0;
};

// Of the seven frames five count: two before the press, two after the release and one once the
// condition is true. The frame with the finger down and the one with the false condition raise no
// tick. The first resets the time to zero, while the second keeps it at 0.5.
TEST_F(InactivityTimerTest, AHeldFingerKeepsTheTimeAtZeroAndAFalseConditionHoldsIt) {
    Frame(0.25);
    Frame(0.25);
    EXPECT_FLOAT_EQ(timer->InactivityTime(), 0.5f);
    Engine::Input::PressPointer({10, 10});
    Frame(0.25);
    EXPECT_EQ(timer->InactivityTime(), 0.0f);
    Engine::Input::ReleasePointer();
    Frame(0.25);
    Frame(0.25);
    EXPECT_FLOAT_EQ(timer->InactivityTime(), 0.5f);

    bool counting = false;
    timer->UpdateTimerCondition = Engine::Func<bool>([&counting] { return counting; });
    Frame(0.25);
    EXPECT_FLOAT_EQ(timer->InactivityTime(), 0.5f);
    counting = true;
    Frame(0.25);
    EXPECT_FLOAT_EQ(timer->InactivityTime(), 0.75f);
    // Raised on counting frames only.
    EXPECT_EQ(ticks, 5);
}

// After 39 frames of 0.25 seconds the window is 9.75 seconds old and still open. The fortieth
// makes it 10.0, which closes it and sets its timer back to zero.
TEST_F(InactivityTimerTest, TheBackgroundWindowClosesOnceTenSecondsHaveAged) {
    timer->SetInterstitialBackgroundTimerAvailable(true);
    for (int frame = 0; frame < 39; ++frame) {
        Frame(0.25);
    }
    EXPECT_TRUE(timer->InterstitialBackgroundTimerAvailable());
    Frame(0.25);
    EXPECT_FALSE(timer->InterstitialBackgroundTimerAvailable());
    EXPECT_EQ(timer->InterstitialBackgroundTimer(), 0.0f);
}

// 0.5 + 0.5 reaches the length of 1.0 exactly, and that is enough to call back. A further update
// neither calls again nor takes the remaining time below zero.
TEST(SimpleTimerTest, CallsBackOnceWhenItRunsOut) {
    int calls = 0;
    const Engine::Action<> callback([&calls] { ++calls; });
    SimpleTimer timer(1.0f, callback);
    timer.CustomUpdate(0.5f);
    EXPECT_EQ(calls, 0);
    timer.CustomUpdate(0.5f);
    timer.CustomUpdate(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timer.RemainingTime(), 0.0f);

    // A timer of zero length has called back by the end of its first update, which brings the
    // shared count to two.
    SimpleTimer instant(0.0f, callback);
    instant.CustomUpdate(1.0f);
    EXPECT_EQ(calls, 2);
}

// Level and settings are in place before Start(). At level 2 the default settings give a free
// reward of 50, and a placement absent from the list throws instead of getting defaults.
TEST_F(InterstitialRules, RewardedSettingsFollowThePlayersLevelInTheSchedule) {
    rewardSettings->settings = {
        std::make_shared<RvPlacementAbTestData>("ResultCoins", std::make_shared<AbTestRvSettings>())};
    info->level = 2;
    Start();
    EXPECT_EQ(manager->GetPlacementSettings("ResultCoins")->showAdsState,
              RewardedVideoShowingAdsState::FreeReward);
    EXPECT_EQ(manager->GetPlacementSettings("ResultCoins")->reward, 50.0f);
    EXPECT_THROW((void)manager->GetPlacementSettings("Chest"), Engine::Exception);
}

// Start() is not called here, so the manager has neither facts nor tuning. Creating it is still
// fine; the exception comes when a getter or a show request reads them.
TEST_F(InterstitialRules, FactsAndTuningAreRequiredOnceTheyAreRead) {
    EXPECT_THROW((void)manager->AdvertisingNecessaryInfo(), Engine::NotImplementedException);
    EXPECT_THROW(manager->TryShowAdByModule(AdModule::Interstitial, "BeforeResult", {}),
                 Engine::NotImplementedException);
}

}  // namespace
