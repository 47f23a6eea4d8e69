/*
 * Tests how the ad controllers choose among back-ends and answer their callers, using two fakes
 * that write each call they receive into a journal. A test builds a controller over the fakes,
 * reports how their start went, sets which ads are loaded, and then checks the journals, the
 * callback results or the entry handed out. The cross-promotion test needs no back-end and works
 * on the stored count and time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/advertising/controllers/BannerController.h"
#include "ads_analytics/advertising/controllers/CrossPromoController.h"
#include "ads_analytics/advertising/controllers/InterstitialController.h"
#include "ads_analytics/advertising/controllers/RewardedVideoController.h"
#include "tests/ads_analytics/AdManagerTestSupport.h"

namespace {

using namespace AdTest;
using Modules::Advertising::AdAnalyticsTracker;
using Modules::Advertising::BannerController;
using Modules::Advertising::CrossPromoController;
using Modules::Advertising::InterstitialController;
using Modules::Advertising::RewardedVideoController;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdControllers : public AdManagerFixture {
protected:
    // Builds a controller of the wanted type with a tracker of its own. The back-ends have not
    // reported a start by then, so a test decides the order in which they come up.
    template <class Controller>
    std::shared_ptr<Controller> Make(const std::vector<std::shared_ptr<IAdvertisingService>>& services) {
        auto controller = std::make_shared<Controller>();
        controller->Initialize(services, std::make_shared<AdAnalyticsTracker>());
        return controller;
    }

    // One journal per back-end shows which of the two was called. Members are built in declaration
    // order, so the journals must stand above the fakes that are constructed with them.
    Journal first;
    Journal second;
    std::shared_ptr<FakeAdService> a =
        std::make_shared<FakeAdService>(first, "a", InitializationStatus::None);
    std::shared_ptr<FakeAdService> b =
        std::make_shared<FakeAdService>(second, "b", InitializationStatus::None);
};

TEST_F(AdControllers, TheBackEndThatCameUpFirstIsAskedFirst) {
    const auto controller = Make<InterstitialController>({a, b});
    // The list order is a, b but b reports first. With both loaded, b is the one handed out, so
    // the order of the reports decides.
    b->Report(InitializationStatus::Success);
    a->Report(InitializationStatus::Success);
    a->interstitial->loaded = true;
    b->interstitial->loaded = true;
    // Supplies the unit id that the entry must carry below.
    b->interstitial->Invoke_OnAdRespond(3, Result::Success, "", "b-unit");

    InterstitialController::ServiceInfo entry;
    ASSERT_TRUE(controller->IsInterstitialAvailable(entry));
    EXPECT_EQ(entry->advertisingService, b);
    EXPECT_EQ(entry->unitId, "b-unit");

    // With b no longer loaded the controller moves on to a, even though b is still first in line.
    // The empty second journal shows that b was not asked to show anything.
    b->interstitial->loaded = false;
    controller->ShowInterstitial("BeforeResult", {});
    EXPECT_THAT(first, ElementsAre("ShowInterstitial BeforeResult"));
    EXPECT_THAT(second, IsEmpty());
}

// Both videos are loaded, so the start result is all that can rule the back-ends out: Warning
// counts as little as Failed. The caller still gets an answer, NotAvailable.
TEST_F(AdControllers, OnlyASuccessfulStartMakesABackEndUsable) {
    const auto controller = Make<RewardedVideoController>({a, b});
    a->Report(InitializationStatus::Warning);
    b->Report(InitializationStatus::Failed);
    a->rewarded->loaded = true;
    b->rewarded->loaded = true;

    std::vector<Result> answers;
    controller->ShowVideo(
        "shop", RewardedVideoController::Callback([&answers](Result result) { answers.push_back(result); }));
    EXPECT_THAT(answers, ElementsAre(Result::NotAvailable));
    EXPECT_THAT(first, IsEmpty());
}

// The entry is filled even when the result is false, so a caller must go by the result. Before a
// start is reported it stays null; afterwards it is b, the last in the order of a, b.
TEST_F(AdControllers, NothingLoadedHandsOutTheLastBackEndAsked) {
    const auto controller = Make<RewardedVideoController>({a, b});
    RewardedVideoController::ServiceInfo entry;
    EXPECT_FALSE(controller->IsRewardedVideoAvailable(entry));
    EXPECT_EQ(entry, nullptr);

    a->Report(InitializationStatus::Success);
    b->Report(InitializationStatus::Success);
    EXPECT_FALSE(controller->IsRewardedVideoAvailable(entry));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->advertisingService, b);
}

TEST_F(AdControllers, ABannerOnScreenAnswersAtOnceAndHidingNothingAnswersSuccess) {
    const auto controller = Make<BannerController>({a});
    a->Report(InitializationStatus::Success);
    a->banner->loaded = true;
    std::vector<std::string> answers;
    // Makes a callback that notes its label with the result, so that the order of the answers can
    // be checked along with their values.
    const auto note = [&answers](const char* name) {
        return BannerController::Callback([&answers, name](Result result) {
            answers.push_back(std::string(name) + " " + ToString(result));
        });
    };
    controller->ShowBanner("Default", note("show"));
    // The banner is already up, so this call is answered without reaching the back-end: the
    // journal holds one ShowBanner for two requests. The second hide is treated likewise.
    controller->ShowBanner("Default", note("again"));
    controller->HideBanner(note("hide"));
    controller->HideBanner(note("hide again"));

    EXPECT_THAT(first, ElementsAre("ShowBanner Default", "HideBanner"));
    EXPECT_THAT(answers, ElementsAre("show Success", "again Success", "hide Success", "hide again Success"));
}

TEST_F(AdControllers, TheCrossPromotionCountRestartsOnlyWhenMoreThanADayHasPassed) {
    const auto controller = Make<CrossPromoController>({});
    const auto nowSeconds = static_cast<int32_t>(Engine::DateTime::UtcNow().ToUnixTimeSeconds());
    // The two ages lie on either side of the limit: after exactly 86400 seconds the count of 3 is
    // kept, and one second more sets it to 0.
    for (const auto& [age, count] : std::vector<std::pair<int32_t, int32_t>>{{86400, 3}, {86401, 0}}) {
        SCOPED_TRACE(age);
        controller->SetCountInterstitialShownPerDay(3);
        controller->SetFirstInterstitialShownDataInSeconds(nowSeconds - age);
        CrossPromoController::ServiceInfo entry;
        // Called for its effect on the count, which is checked against the age here. The answer is
        // false in both rounds, as the controller has no back-ends.
        EXPECT_FALSE(controller->IsInterstitialAvailable("DefaultCrossPromo", entry));
        EXPECT_EQ(controller->CountInterstitialShownPerDay(), count);
    }
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("interstitialTimesShown"), 0);
}

}  // namespace
