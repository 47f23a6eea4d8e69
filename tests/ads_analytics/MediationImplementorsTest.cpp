/*
 * Drives the banner, interstitial and rewarded implementors of one advertising service against a
 * scripted mediation SDK. A test scripts the SDK's answers, calls a load or show, steps frames,
 * and compares the events, which a log per format turns into text lines split by "|". Time is
 * under the test's control: frames of a quarter second run the delayed reloads, and the fixture's
 * clock is moved by hand where delays in milliseconds matter. Taking a log's lines also empties
 * it, so each check sees just what happened since the one before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads_analytics/mediation/MaxAdvertisingServiceImplementor.h"
#include "tests/ads_analytics/MediationTestSupport.h"

using Modules::Max::MaxAdvertisingServiceImplementor;
using Sdk::Mediation::AdEvent;
using Sdk::Mediation::AdFormat;
using Sdk::Mediation::AdInfo;
using Sdk::Mediation::Answer;
using Sdk::Mediation::MediationSdk;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace MediationTest {
namespace {

// The frames of the SDK's records of that call, in order.
std::vector<int32_t> FramesOf(std::string_view call) {
    // The frame numbers show when a call was made, which lets the retry test read the waits as
    // differences.
    std::vector<int32_t> frames;
    for (const Sdk::JournalRecord& record : MediationSdk::CallsOf(call)) {
        frames.push_back(record.frame);
    }
    return frames;
}

// Only the lines of one event.
std::vector<std::string> Only(const std::vector<std::string>& lines, std::string_view event) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        // The separator is part of the prefix, so an event whose name merely begins with the same
        // letters is not kept.
        if (line.starts_with(std::string(event) + "|")) {
            kept.push_back(line);
        }
    }
    return kept;
}

}  // namespace

// The service with all three formats, and the events of each implementor.
class MediationImplementorsTest : public MediationFixture {
protected:
    // The fixture has to set up the settings first, since the service decides from them which
    // implementors it makes; the three pointers dereferenced here must not be null.
    void SetUp() override {
        MediationFixture::SetUp();
        service = std::make_shared<MaxAdvertisingServiceImplementor>();
        banner.Listen(*service->bannerModuleImplementor);
        interstitial.Listen(*service->interstitialModuleImplementor);
        rewarded.Listen(*service->rewardedAdModuleImplementor);
    }
    void TearDown() override {
        // Dropped before the fixture is torn down, so the implementors go while what they were set
        // up with is still there.
        service.reset();
        MediationFixture::TearDown();
    }

    std::shared_ptr<MaxAdvertisingServiceImplementor> service;
    // The lines carry the result, the delay in milliseconds, the error text and the unit or
    // placement in an order that depends on the event, as in "Respond|2|Success||inter-unit" and
    // "Started|Success|4||Default".
    EventLog banner;
    EventLog interstitial;
    EventLog rewarded;
};

TEST_F(MediationImplementorsTest, EventsNameTheOwningServiceAndTheFormatsModule) {
    for (const AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
        // Answering at once makes every response arrive inside Initialize, so no frames are needed
        // and the order seen is the order of the loads.
        MediationSdk::ScriptLoad(format, Answer::Fills().AtOnce());
    }
    std::vector<std::pair<std::shared_ptr<Modules::General::Abstraction::IAdvertisingService>, AdModule>>
        seen;
    for (const auto& module : service->SupportedAdsModules()) {
        // Subscribes through the module interface and keeps just the reporter and the format, the
        // two values under test.
        module->OnAdRespond().Add([&seen](auto reporter, AdModule adModule, int32_t, AdActionResultType,
                                          const std::string&,
                                          const std::string&) { seen.emplace_back(reporter, adModule); });
    }

    service->Initialize();

    // The loads start interstitial first, rewarded next, banner last.
    using Entry = std::pair<std::shared_ptr<Modules::General::Abstraction::IAdvertisingService>, AdModule>;
    EXPECT_THAT(seen, ElementsAre(Entry{service, AdModule::Interstitial},
                                  Entry{service, AdModule::RewardedVideo}, Entry{service, AdModule::Banner}));
}

// Follows one interstitial through three failures, a success and a new failure, then checks the
// upper limit. The wait is 2 to the power of the number of failures in a row, in seconds.
TEST_F(MediationImplementorsTest, FailedLoadsRetryAfterTwoFourEightSecondsAndASuccessResetsTheDelay) {
    // The number picks which load gets the answer: the first three fail, the fourth fills and the
    // fifth fails again.
    for (int nth : {1, 2, 3}) {
        MediationSdk::ScriptLoad(AdFormat::Interstitial, nth, Answer::Fails(204, "No Fill").AtOnce());
    }
    MediationSdk::ScriptLoad(AdFormat::Interstitial, 4, Answer::Fills().AtOnce());
    MediationSdk::ScriptLoad(AdFormat::Interstitial, 5, Answer::Fails(204, "No Fill").AtOnce());
    auto& implementor = *service->interstitialModuleImplementor;

    implementor.LoadInterstitial();
    // Waits of 2, 4 and 8 seconds are 8, 16 and 32 frames, which puts the fourth load at frame 56.
    Frames(8 + 16 + 32);
    // A frame is a quarter second: the reloads come 2, 4 and 8 seconds after each failure.
    EXPECT_THAT(FramesOf("LoadInterstitial"), ElementsAre(0, 8, 24, 56));
    EXPECT_TRUE(implementor.IsInterstitialAvailable());
    // The success clears the count; without that, the next failure would wait 16 seconds instead
    // of 2.
    EXPECT_EQ(implementor.retryAttempt, 0);
    EXPECT_THAT(
        Only(interstitial.Take(), "Respond"),
        ElementsAre("Respond|0|Error|No Fill Info: scripted|inter-unit",
                    "Respond|0|Error|No Fill Info: scripted|inter-unit",
                    "Respond|0|Error|No Fill Info: scripted|inter-unit", "Respond|0|Success||inter-unit"));

    // The fifth load, still in frame 56, fails at once. The earlier ad no longer counts as
    // available once a new load was asked for.
    implementor.LoadInterstitial();
    EXPECT_FALSE(implementor.IsInterstitialAvailable());
    Frames(8);
    // Frame 56 appears twice, for the successful reload and the load by hand; the retry at 64
    // shows that the delay is back to 2 seconds.
    EXPECT_THAT(FramesOf("LoadInterstitial"), ElementsAre(0, 8, 24, 56, 56, 64));

    // However many failures came before, a reload waits at most 64 seconds.
    MediationSdk::ScriptLoad(AdFormat::Interstitial, Answer::Fails(204, "No Fill").AtOnce());
    // The next failure raises this to 10, which without a limit would mean 1024 seconds.
    implementor.retryAttempt = 9;
    implementor.LoadInterstitial();
    Frames(256);
    // 64 seconds are 256 frames, so the reload after the load in frame 64 falls on frame 320, the
    // last one run.
    EXPECT_EQ(FramesOf("LoadInterstitial").back(), 64 + 256);
}

// The clock is moved by hand and no frame runs, so the two delays are exactly 2.5 and 3.5 ms. They
// become 2 and 4; rounding halves up would give 3 and 4, and cutting off would give 2 and 3.
TEST_F(MediationImplementorsTest, DelaysAreWholeMillisecondsSinceTheRequestAndTheAnswerWithHalvesToEven) {
    auto& implementor = *service->interstitialModuleImplementor;
    implementor.LoadInterstitial();
    // A tick is 100 nanoseconds, so 25,000 of them are 2.5 ms.
    now = now + Engine::TimeSpan::FromTicks(25'000);  // 2.5 ms
    MediationSdk::Fire(AdFormat::Interstitial, Answer::Fills().AtOnce());
    now = now + Engine::TimeSpan::FromTicks(35'000);  // 3.5 ms more
    // The delay of the show counts from the SDK's answer: 3.5 ms, not the 6 ms since the request.
    implementor.ShowInterstitial("Default");

    EXPECT_THAT(interstitial.Take(), ElementsAre("Requested|inter-unit", "Respond|2|Success||inter-unit",
                                                 "Started|Success|4||Default"));
}

TEST_F(MediationImplementorsTest, AnInterstitialClosesWithSkipAndLoadsTheNextAtOnce) {
    struct Case {
        std::vector<AdEvent> events;
        std::vector<std::string> expected;
    };
    // "Requested" stands before "Hide" in both rows: the next load is asked for before the close
    // is reported, so a listener to the close finds it already under way. A click changes the last
    // field from "watched" to "clicked", but the result stays Skip.
    const std::vector<Case> cases = {
        {{AdEvent::Displayed, AdEvent::Hidden},
         {"Started|Success|0||Default", "Show|Success|0||inter-unit", "Requested|inter-unit",
          "Hide|Skip||inter-unit|Default|watched"}},
        {{AdEvent::Displayed, AdEvent::Clicked, AdEvent::Hidden},
         {"Started|Success|0||Default", "Show|Success|0||inter-unit", "Click|inter-unit",
          "Requested|inter-unit", "Hide|Skip||inter-unit|Default|clicked"}},
    };
    auto& implementor = *service->interstitialModuleImplementor;
    for (const Case& c : cases) {
        // Set again for each row, as the script decides which callbacks the coming show fires.
        MediationSdk::ScriptShow(AdFormat::Interstitial, Answer::Of(c.events));
        implementor.ShowInterstitial("Default");
        Frame();
        EXPECT_EQ(interstitial.Take(), c.expected);
    }
}

TEST_F(MediationImplementorsTest, ARewardedShowReportsOneCloseWhateverOrderTheRewardAndHiddenCome) {
    struct Case {
        const char* name;
        std::vector<AdEvent> events;
        std::vector<std::string> hides;
    };
    // The reward decides between Success and Skip, and it may come after the ad is hidden. The
    // close is therefore held back for a short while after Hidden, and each row must end with
    // exactly one line.
    const std::vector<Case> cases = {
        {"reward, then hidden",
         {AdEvent::Displayed, AdEvent::RewardReceived, AdEvent::Hidden},
         {"Hide|Success||rewarded-unit|shop|watched"}},
        {"hidden, then reward",
         {AdEvent::Displayed, AdEvent::Hidden, AdEvent::RewardReceived},
         {"Hide|Success||rewarded-unit|shop|watched"}},
        {"clicked, then rewarded",
         {AdEvent::Displayed, AdEvent::Clicked, AdEvent::Hidden, AdEvent::RewardReceived},
         {"Hide|Success||rewarded-unit|shop|clicked"}},
        {"closed without a reward",
         {AdEvent::Displayed, AdEvent::Hidden},
         {"Hide|Skip||rewarded-unit|shop|canceled"}},
        {"a second hidden",
         {AdEvent::Displayed, AdEvent::Hidden, AdEvent::Hidden},
         {"Hide|Skip||rewarded-unit|shop|canceled"}},
    };
    auto& implementor = *service->rewardedAdModuleImplementor;
    for (const Case& c : cases) {
        MediationSdk::ScriptShow(AdFormat::Rewarded, Answer::Of(c.events));
        implementor.ShowVideo("shop");
        // One second, enough for the held-back close to be reported.
        Frames(4);
        const std::vector<std::string> lines = rewarded.Take();
        EXPECT_EQ(Only(lines, "Hide"), c.hides) << c.name;
        // These two lines come first in every row, whatever callbacks follow.
        EXPECT_EQ(lines.front(), "Started|Success|0||shop") << c.name;
        EXPECT_EQ(lines.at(1), "Show|Success|0||rewarded-unit") << c.name;

        // A reward long after the close changes nothing.
        MediationSdk::Fire(AdFormat::Rewarded, Answer::Of({AdEvent::RewardReceived}));
        Frames(4);
        EXPECT_THAT(Only(rewarded.Take(), "Hide"), IsEmpty()) << c.name;
    }
}

// Here "Started|Success" tells that the show was passed to the SDK and "Show|Error" that the
// display failed. The exact lists hold no "Hide", so code that waits for a close must handle the
// error as well.
TEST_F(MediationImplementorsTest, AFailedDisplayReportsTheErrorReloadsAndNeverCloses) {
    MediationSdk::ScriptShow(AdFormat::Interstitial, Answer::DisplayFails(-24, "Ad not ready"));
    MediationSdk::ScriptShow(AdFormat::Rewarded, Answer::DisplayFails(-24, "Ad not ready"));

    service->interstitialModuleImplementor->ShowInterstitial("Default");
    service->rewardedAdModuleImplementor->ShowVideo("shop");
    Frames(4);

    // As with a close, the new load is requested before the error is reported; the error text
    // joins the message and the details with " Info: ".
    EXPECT_THAT(interstitial.Take(), ElementsAre("Started|Success|0||Default", "Requested|inter-unit",
                                                 "Show|Error|0|Ad not ready Info: scripted|inter-unit"));
    EXPECT_THAT(rewarded.Take(), ElementsAre("Started|Success|0||shop", "Requested|rewarded-unit",
                                             "Show|Error|0|Ad not ready Info: scripted|rewarded-unit"));
}

TEST_F(MediationImplementorsTest, TheBannerIsCreatedWithItsOptionsAndShowsBeforeItStarts) {
    // The service already exists here, so LoadBanner has to take up the current values of the
    // settings.
    settings->EnableAdaptiveBanners = true;
    settings->BannerPosition = Sdk::Mediation::BannerPosition::TopCenter;
    MediationSdk::ScriptLoad(AdFormat::Banner, Answer::Fills().AtOnce());
    auto& implementor = *service->bannerModuleImplementor;

    implementor.LoadBanner();
    std::vector<std::string> calls;
    for (const Sdk::JournalRecord& record : MediationSdk::Journal()) {
        // Reduces the journal to the calls that shape the banner, each as a short text, so that
        // their order and values can be compared in one list.
        if (record.call == "SetBannerExtraParameter") {
            calls.push_back(record.args.at("key").get<std::string>() + "=" +
                            record.args.at("value").get<std::string>());
        } else if (record.call == "CreateBanner") {
            calls.push_back("create " + record.args.at("position").get<std::string>());
        } else if (record.call == "SetBannerBackgroundColor") {
            calls.push_back("background a=" + record.args.at("color").at("a").dump());
        }
    }
    // The extra parameters come before the creation and the background after it; an alpha of 1.0
    // makes the background opaque.
    EXPECT_THAT(calls, ElementsAre("adaptive_banner=true", "force_banner=false",
                                   "should_stop_auto_refresh_on_ad_expand=true", "create TopCenter",
                                   "background a=1.0"));
    EXPECT_TRUE(implementor.IsBannerAvailable());

    implementor.ShowBanner("Default");
    implementor.HideBanner();
    EXPECT_EQ(Calls("HideBanner"), 1u);
    // Unlike the other two formats, the banner reports no "Requested", and its "Started" line ends
    // with the unit instead of the placement given to ShowBanner.
    EXPECT_THAT(banner.Take(),
                ElementsAre("Respond|0|Success||banner-unit", "Show|Success|0||banner-unit",
                            "Started|Success|0||banner-unit", "Hide|Success||banner-unit|banner|watched"));
}

TEST_F(MediationImplementorsTest, APaidImpressionCarriesTheRevenueReportAndTheRevenueAsAFloat) {
    Answer paid = Answer::Of({AdEvent::RevenuePaid}).AtOnce();
    paid.ad = {"rewarded-unit", "shop", "creative-7", "Sample Ads", 0.0125, "exact"};

    // Fired without a show before it: the revenue callback is handled by itself and raises just
    // the one impression line.
    MediationSdk::Fire(AdFormat::Rewarded, paid);

    const std::vector<std::string> lines = rewarded.Take();
    // Stops the test before `lines[0]` is read from an empty list.
    ASSERT_EQ(lines.size(), 1u);
    // The revenue is printed with six decimals, so 0.0125 reads 0.012500. The report follows as
    // JSON text, of which only the start is compared.
    EXPECT_TRUE(lines[0].starts_with("Impression|rewarded-unit|0.012500|{\"ad_format\":\"RewardedVideo\""))
        << lines[0];
}

TEST_F(MediationImplementorsTest, CallbacksFromTheSdksThreadAreHandledOnTheMainThreadAtTheNextPass) {
    // Invokes the callbacks directly, one success and one failure, so both kinds are tried from a
    // thread other than the main one.
    std::thread sdkThread([] {
        MediationSdk::Callbacks(AdFormat::Interstitial)
            .OnLoaded.Invoke(AdInfo{"inter-unit", "", "c", "n", 0.0, ""});
        MediationSdk::Callbacks(AdFormat::Rewarded)
            .OnLoadFailed.Invoke("rewarded-unit", Sdk::Mediation::ErrorInfo{3, "Timeout", "slow"});
    });
    sdkThread.join();
    // The callbacks have returned on the other thread, yet neither the state nor the log has
    // changed; the work waits for the next frame.
    EXPECT_FALSE(service->interstitialModuleImplementor->IsInterstitialAvailable());
    EXPECT_THAT(interstitial.Take(), IsEmpty());

    Frame();

    EXPECT_TRUE(service->interstitialModuleImplementor->IsInterstitialAvailable());
    EXPECT_THAT(interstitial.Take(), ElementsAre("Respond|0|Success||inter-unit"));
    EXPECT_THAT(rewarded.Take(), ElementsAre("Respond|0|Error|Timeout Info: slow|rewarded-unit"));
    // The failure was counted on the main thread too, where the reload is planned.
    EXPECT_EQ(service->rewardedAdModuleImplementor->retryAttempt, 1);
}

// The failed load leaves a reload due in 2 seconds when the service is dropped. Neither that
// reload nor the SDK's callbacks may keep the service alive or act for it afterwards.
TEST_F(MediationImplementorsTest, ADroppedServiceLeavesNoReloadOrCallbackBehind) {
    MediationSdk::ScriptLoad(AdFormat::Interstitial, Answer::Fails(204, "No Fill").AtOnce());
    service->interstitialModuleImplementor->LoadInterstitial();
    const std::weak_ptr<MaxAdvertisingServiceImplementor> dropped = service;
    service.reset();
    // Proves that the test held the last owner: a waiting reload, a callback or an event log that
    // owned the service would keep it from expiring.
    ASSERT_TRUE(dropped.expired());

    // A callback for a format whose implementor is gone; it must reach nothing.
    MediationSdk::Fire(AdFormat::Rewarded, Answer::Fills().AtOnce());
    // Four seconds, twice the wait of the pending reload, so it would have run by now. The count
    // of 1 below is the load made by hand.
    Frames(16);

    EXPECT_EQ(Calls("LoadInterstitial"), 1u);
}

}  // namespace MediationTest
