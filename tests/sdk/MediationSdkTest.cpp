/*
 * Tests the ad mediation SDK through its static interface, comparing the calls and answers it
 * journals with the callbacks a subscriber receives. A test scripts answers or installs the
 * desktop behaviour, makes SDK calls, then advances frames so that posted and delayed callbacks
 * can arrive. The SDK's scripts, subscriptions and journal are shared by the whole process, as are
 * the engine's clock, main-thread queue and random generator. Subscribing must therefore come
 * after a reset and before the frames in which callbacks are due, or the events are missed.
 */
#include "sdk/mediation/MediationSdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/runtime/Time.h"
#include "sdk/journal/Journal.h"
#include "tests/sdk/SdkFixture.h"

using namespace Sdk;
using namespace Sdk::Mediation;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Sixty frames make one second, so frame counts below read as time: 600 frames are ten seconds and
// 70 frames a little over one.
constexpr double kFrame = 1.0 / 60.0;
// Recorder subscribes to exactly these formats. A format left out would go unnoticed, and a check
// that nothing arrived would pass without testing it.
constexpr AdFormat kFormats[] = {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner};

// Notes every callback as "<format>.<event> <unit>/<placement>", with the frame it arrived in and the
// thread it ran on.
class Recorder {
public:
    // Holds one callback in a common shape. Fields which that callback does not carry keep their
    // defaults, so a Loaded entry has an empty error and reward.
    struct Received {
        std::string what;
        AdInfo ad;
        ErrorInfo error;
        Reward reward;
        int32_t frame = 0;
        std::thread::id thread;
    };

    // The subscriptions capture this and are not removed here, so a Recorder must stay alive and
    // in place for as long as callbacks can reach it.
    Recorder() {
        MediationSdk::OnInitialized().Add([this](const SdkConfiguration& configuration) {
            Note("Initialized " + configuration.countryCode, {}, {}, {});
        });
        for (const AdFormat format : kFormats) {
            AdCallbacks& callbacks = MediationSdk::Callbacks(format);
            const std::string name(ToString(format));
            // The capture copies name, because the string ends with this pass of the loop while
            // the subscription lives on in the SDK.
            callbacks.OnLoaded.Add([=, this](const AdInfo& ad) { Note(name + ".Loaded", ad, {}, {}); });
            // This callback brings a unit name instead of an AdInfo. Wrapping it in one lets
            // Names() print failures in the same form as the other events.
            callbacks.OnLoadFailed.Add([=, this](const std::string& unit, const ErrorInfo& error) {
                AdInfo ad;
                ad.adUnitId = unit;
                Note(name + ".LoadFailed", ad, error, {});
            });
            callbacks.OnDisplayed.Add([=, this](const AdInfo& ad) { Note(name + ".Displayed", ad, {}, {}); });
            callbacks.OnDisplayFailed.Add([=, this](const AdInfo& ad, const ErrorInfo& error) {
                Note(name + ".DisplayFailed", ad, error, {});
            });
            callbacks.OnClicked.Add([=, this](const AdInfo& ad) { Note(name + ".Clicked", ad, {}, {}); });
            callbacks.OnRewardReceived.Add([=, this](const AdInfo& ad, const Reward& reward) {
                Note(name + ".RewardReceived", ad, {}, reward);
            });
            callbacks.OnHidden.Add([=, this](const AdInfo& ad) { Note(name + ".Hidden", ad, {}, {}); });
            callbacks.OnRevenuePaid.Add(
                [=, this](const AdInfo& ad) { Note(name + ".RevenuePaid", ad, {}, {}); });
        }
    }

    // Formats the notes in order of arrival. A load has no placement and keeps the bare slash, as
    // in "Interstitial.Loaded inter-unit/", while an event with neither unit nor placement prints
    // its name alone, as in "Initialized DE".
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Received& received : received_) {
            names.push_back(received.what + (received.ad.adUnitId.empty() && received.ad.placement.empty()
                                                 ? ""
                                                 : " " + received.ad.adUnitId + "/" + received.ad.placement));
        }
        return names;
    }

    const std::vector<Received>& All() const { return received_; }
    void Clear() { received_.clear(); }

private:
    // Frame and thread are read as the callback runs, so they describe the delivery and not the
    // request that led to it.
    void Note(std::string what, AdInfo ad, ErrorInfo error, Reward reward) {
        received_.push_back({std::move(what), std::move(ad), std::move(error), std::move(reward),
                             Engine::Time::frameCount(), std::this_thread::get_id()});
    }

    std::vector<Received> received_;
};

class MediationSdkTest : public SdkFixture {
protected:
    void SetUp() override { SdkFixture::SetUp(); }
    void TearDown() override { SdkFixture::TearDown(); }

    // One frame as the desktop runner runs it: the clock, the main-thread queue, then the SDK's tick.
    static void Frame() {
        // The clock moves first, so whatever is delivered during this frame is noted and journaled
        // under the new frame number.
        Engine::Time::BeginFrame(kFrame);
        Engine::MainThreadQueue::Drain();
        MediationSdk::Tick();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // The journal mixes calls made to the SDK with the answers it delivers, so after an answered
    // load this list also holds names such as "OnLoaded".
    static std::vector<std::string> CallNames() {
        std::vector<std::string> names;
        for (const JournalRecord& record : MediationSdk::Journal()) {
            names.push_back(record.call);
        }
        return names;
    }
};

}  // namespace

TEST_F(MediationSdkTest, JournalsEveryCallInOrderWithItsArgumentsByNameAndTheFrame) {
    MediationSdk::SetSdkKey("secret-sdk-key");
    MediationSdk::SetVerboseLogging(true);
    MediationSdk::InitializeSdk();
    MediationSdk::SetIsAgeRestrictedUser(false);
    MediationSdk::SetDoNotSell(true);
    MediationSdk::SetHasUserConsent(true);
    EXPECT_TRUE(MediationSdk::HasUserConsent());
    MediationSdk::ShowMediationDebugger();
    // Moves the frame number from 0 to 2, which lets the checks below tell records made before
    // this point from those made after it.
    Frames(2);
    // InitializeSdk was given no script, so no answer came in those two frames and the
    // configuration still has its default values.
    EXPECT_EQ(MediationSdk::GetSdkConfiguration(), SdkConfiguration{});
    MediationSdk::SetUserSegmentName("whales");
    EXPECT_EQ(MediationSdk::UserSegmentName(), "whales");
    // Scripting is not a call to the SDK: the list below has an entry for IsTablet but none for
    // ScriptTablet.
    MediationSdk::ScriptTablet(true);
    EXPECT_TRUE(MediationSdk::IsTablet());
    MediationSdk::LoadInterstitial("inter-unit");
    MediationSdk::ShowInterstitial("inter-unit", "Default");
    MediationSdk::LoadRewardedAd("rewarded-unit");
    MediationSdk::ShowRewardedAd("rewarded-unit", "shop");
    MediationSdk::SetBannerExtraParameter("banner-unit", "adaptive_banner", "false");
    MediationSdk::CreateBanner("banner-unit", BannerPosition::BottomCenter);
    MediationSdk::SetBannerBackgroundColor("banner-unit", Engine::Color::white());
    MediationSdk::ShowBanner("banner-unit");
    MediationSdk::HideBanner("banner-unit");
    MediationSdk::DestroyBanner("banner-unit");

    EXPECT_THAT(CallNames(),
                ElementsAre("SetSdkKey", "SetVerboseLogging", "InitializeSdk", "SetIsAgeRestrictedUser",
                            "SetDoNotSell", "SetHasUserConsent", "HasUserConsent", "ShowMediationDebugger",
                            "GetSdkConfiguration", "SetUserSegmentName", "UserSegmentName", "IsTablet",
                            "LoadInterstitial", "ShowInterstitial", "LoadRewardedAd", "ShowRewardedAd",
                            "SetBannerExtraParameter", "CreateBanner", "SetBannerBackgroundColor",
                            "ShowBanner", "HideBanner", "DestroyBanner"));
    // The indexes below follow the list just checked, counted from zero: 3 is
    // SetIsAgeRestrictedUser, 8 is GetSdkConfiguration and 16 is SetBannerExtraParameter. A call
    // inserted above shifts all later indexes.
    const std::vector<JournalRecord> journal = MediationSdk::Journal();
    // The key reaches the SDK but not the journal file.
    EXPECT_EQ(journal[0].args, (Engine::Json{{"sdkKey", "(hidden, 14 characters)"}}));
    EXPECT_EQ(MediationSdk::SdkKey(), "secret-sdk-key");
    EXPECT_EQ(journal[0].sdk, "mediation");
    EXPECT_EQ(journal[0].frame, 0);
    EXPECT_EQ(journal[3].args, (Engine::Json{{"isAgeRestrictedUser", false}}));
    // A getter journals what it returned under "result", so the record shows the value the caller
    // saw.
    EXPECT_EQ(journal[6].args, (Engine::Json{{"result", true}}));
    EXPECT_EQ(journal[8].frame, 2);
    EXPECT_EQ(journal[8].args["result"],
              (Engine::Json{{"isSuccessfullyInitialized", false}, {"countryCode", ""}}));
    EXPECT_EQ(journal[13].args, (Engine::Json{{"adUnitId", "inter-unit"}, {"placement", "Default"}}));
    EXPECT_EQ(journal[16].args,
              (Engine::Json{{"adUnitId", "banner-unit"}, {"key", "adaptive_banner"}, {"value", "false"}}));
    EXPECT_EQ(journal[17].args, (Engine::Json{{"adUnitId", "banner-unit"}, {"position", "BottomCenter"}}));
    EXPECT_EQ(journal[18].args["color"], (Engine::Json{{"r", 1.0}, {"g", 1.0}, {"b", 1.0}, {"a", 1.0}}));
}

TEST_F(MediationSdkTest, UnscriptedRequestsAreNeverAnswered) {
    Recorder recorder;
    MediationSdk::InitializeSdk();
    MediationSdk::LoadInterstitial("inter-unit");
    MediationSdk::LoadRewardedAd("rewarded-unit");
    MediationSdk::ShowRewardedAd("rewarded-unit", "shop");
    MediationSdk::CreateBanner("banner-unit", BannerPosition::TopCenter);
    // Ten seconds is far longer than the delays used elsewhere in these tests, so an answer that
    // was merely late would still show up.
    Frames(600);

    EXPECT_THAT(recorder.Names(), IsEmpty());
    EXPECT_FALSE(MediationSdk::GetSdkConfiguration().isSuccessfullyInitialized);
}

TEST_F(MediationSdkTest, TheNthLoadOfAFormatFollowsItsScriptAndTheRestTheFormatsDefault) {
    Recorder recorder;
    // Without a number the script is the default for the format. With a number, as below, it
    // applies to that one load, counted from 1. The three interstitial loads therefore fail, fill
    // and fail.
    MediationSdk::ScriptLoad(AdFormat::Interstitial, Answer::Fails(204, "No Fill"));
    Answer filled = Answer::Fills();
    filled.ad.networkName = "Network B";
    filled.ad.revenue = 0.25;
    MediationSdk::ScriptLoad(AdFormat::Interstitial, 2, filled);
    MediationSdk::ScriptLoad(AdFormat::Rewarded, 1, Answer::Fills());

    // A rewarded load does not count among the interstitial loads.
    MediationSdk::LoadRewardedAd("rewarded-unit");
    for (int i = 0; i < 3; ++i) {
        MediationSdk::LoadInterstitial("inter-unit");
        Frame();
    }
    // Only the first rewarded load has a script and the format has no default, so this second one
    // gets no answer and adds nothing to the expected list.
    MediationSdk::LoadRewardedAd("rewarded-unit");
    Frame();

    EXPECT_THAT(recorder.Names(),
                ElementsAre("Rewarded.Loaded rewarded-unit/", "Interstitial.LoadFailed inter-unit/",
                            "Interstitial.Loaded inter-unit/", "Interstitial.LoadFailed inter-unit/"));
    const auto& received = recorder.All();
    // The script gave just the code and the message; the last field comes filled in as "scripted".
    EXPECT_EQ(received[1].error, (ErrorInfo{204, "No Fill", "scripted"}));
    // The unit name is taken from the load, the network and revenue from the script, and the
    // creative and precision keep the values that Answer::Fills() supplies.
    EXPECT_EQ(received[2].ad, (AdInfo{"inter-unit", "", "scripted-creative", "Network B", 0.25, "exact"}));
    EXPECT_EQ(MediationSdk::CallsOf("OnLoadFailed")[0].args,
              (Engine::Json{{"format", "Interstitial"},
                            {"adUnitId", "inter-unit"},
                            {"errorCode", 204},
                            {"errorMessage", "No Fill"},
                            {"adLoadFailureInfo", "scripted"}}));
}

TEST_F(MediationSdkTest, ARewardArrivesBeforeOrAfterTheCloseAsScripted) {
    struct Case {
        std::vector<AdEvent> events;
        std::vector<std::string> expected;
    };
    // The three scripts put the reward before the close, after the close, and nowhere, as when a
    // player leaves early.
    const Case cases[] = {
        {{AdEvent::Displayed, AdEvent::RevenuePaid, AdEvent::RewardReceived, AdEvent::Hidden},
         {"Rewarded.Displayed unit/shop", "Rewarded.RevenuePaid unit/shop",
          "Rewarded.RewardReceived unit/shop", "Rewarded.Hidden unit/shop"}},
        {{AdEvent::Displayed, AdEvent::Clicked, AdEvent::Hidden, AdEvent::RewardReceived},
         {"Rewarded.Displayed unit/shop", "Rewarded.Clicked unit/shop", "Rewarded.Hidden unit/shop",
          "Rewarded.RewardReceived unit/shop"}},
        {{AdEvent::Displayed, AdEvent::Hidden},
         {"Rewarded.Displayed unit/shop", "Rewarded.Hidden unit/shop"}},
    };
    for (const Case& c : cases) {
        // Each pass needs a fresh start. The Recorder of the previous pass has been destroyed
        // while its subscriptions pointed at it, and they must be gone before another show is
        // answered.
        MediationSdk::Reset();
        Recorder recorder;
        Answer answer = Answer::Of(c.events);
        // The reward is set in all three cases but travels with the RewardReceived event, so the
        // last case, which lacks that event, delivers none.
        answer.reward = {"coins", 25};
        MediationSdk::ScriptShow(AdFormat::Rewarded, answer);

        MediationSdk::ShowRewardedAd("unit", "shop");
        Frame();

        EXPECT_EQ(recorder.Names(), c.expected);
        for (const auto& received : recorder.All()) {
            if (received.what == "Rewarded.RewardReceived") {
                EXPECT_EQ(received.reward, (Reward{"coins", 25}));
            }
        }
    }
}

TEST_F(MediationSdkTest, AShowCanFailToDisplayWithTheScriptedError) {
    Recorder recorder;
    // Only the second show has a script, so the first stays unanswered. The two placements differ
    // so that the expected name proves which show was counted as number 2.
    MediationSdk::ScriptShow(AdFormat::Interstitial, 2,
                             Answer::DisplayFails(-23, "Fullscreen ad already showing"));

    MediationSdk::ShowInterstitial("inter-unit", "first");
    MediationSdk::ShowInterstitial("inter-unit", "second");
    Frame();

    // Stops the test on a mismatch, because the lines after it index the first entry.
    ASSERT_THAT(recorder.Names(), ElementsAre("Interstitial.DisplayFailed inter-unit/second"));
    EXPECT_EQ(recorder.All()[0].error.code, -23);
    EXPECT_EQ(recorder.All()[0].error.message, "Fullscreen ad already showing");
    EXPECT_EQ(MediationSdk::CallsOf("OnDisplayFailed")[0].args["errorCode"], -23);
}

TEST_F(MediationSdkTest, CallbacksArriveOnTheMainThreadAtTheNextDrainOrAtOnceInsideTheCall) {
    Recorder recorder;
    MediationSdk::ScriptLoad(AdFormat::Interstitial, Answer::Fills());
    MediationSdk::ScriptLoad(AdFormat::Rewarded, Answer::Fills().AtOnce());

    MediationSdk::LoadInterstitial("inter-unit");
    EXPECT_THAT(recorder.Names(), IsEmpty());
    // The answer runs inside this call, so it overtakes the interstitial one, which was requested
    // earlier but still waits in the queue.
    MediationSdk::LoadRewardedAd("rewarded-unit");
    EXPECT_THAT(recorder.Names(), ElementsAre("Rewarded.Loaded rewarded-unit/"));
    // One callback runs here, the interstitial one. The rewarded answer did not pass through the
    // queue, or the count would be 2.
    EXPECT_EQ(Engine::MainThreadQueue::Drain(), 1u);
    EXPECT_THAT(recorder.Names(),
                ElementsAre("Rewarded.Loaded rewarded-unit/", "Interstitial.Loaded inter-unit/"));
    for (const auto& received : recorder.All()) {
        EXPECT_EQ(received.thread, std::this_thread::get_id());
    }
    // The call is journaled before its answer, and the answer when it is delivered.
    EXPECT_THAT(CallNames(), ElementsAre("LoadInterstitial", "LoadRewardedAd", "OnLoaded", "OnLoaded"));
}

TEST_F(MediationSdkTest, AResetDropsCallbacksAlreadyPostedToTheMainThread) {
    MediationSdk::ScriptLoad(AdFormat::Interstitial, Answer::Fills());
    MediationSdk::LoadInterstitial("inter-unit");
    MediationSdk::Reset();
    // Subscribing after the reset means that a callback which survived it would be caught here,
    // rather than lost along with the old subscriptions.
    Recorder recorder;

    Engine::MainThreadQueue::Drain();

    EXPECT_THAT(recorder.Names(), IsEmpty());
    // The dropped answer leaves no trace in the journal either, since answers are journaled on
    // delivery.
    EXPECT_THAT(MediationSdk::Journal(), IsEmpty());
}

TEST_F(MediationSdkTest, DelayedStepsComeWithTheTickAfterTheirUnscaledTime) {
    Recorder recorder;
    MediationSdk::ScriptShow(AdFormat::Interstitial,
                             Answer{.steps = {{AdEvent::Displayed, 0.0}, {AdEvent::Hidden, 3.0}}});
    // A paused game does not stop an ad from playing.
    Engine::Time::SetTimeScale(0.0f);

    MediationSdk::ShowInterstitial("inter-unit", "Default");
    // 175 frames are about 2.92 seconds, just short of the scripted 3. The ten frames that follow
    // bring the total to about 3.08 seconds, just past it.
    Frames(175);
    EXPECT_THAT(recorder.Names(), ElementsAre("Interstitial.Displayed inter-unit/Default"));
    Frames(10);

    EXPECT_THAT(recorder.Names(), ElementsAre("Interstitial.Displayed inter-unit/Default",
                                              "Interstitial.Hidden inter-unit/Default"));
    const int32_t hiddenFrame = recorder.All()[1].frame;
    // Three seconds at 60 frames each is frame 180. The two extra frames leave room for rounding
    // in the summed frame times and for the tick that delivers the step.
    EXPECT_GE(hiddenFrame, 180);
    EXPECT_LE(hiddenFrame, 182);
}

TEST_F(MediationSdkTest, InitialisationAnswersAsScriptedOrNever) {
    Recorder recorder;
    MediationSdk::ScriptInitialization({.afterSeconds = 1.0, .configuration = {true, "DE"}});
    MediationSdk::InitializeSdk();
    // 59 frames are about 0.98 seconds, so the answer due after 1 second must still be
    // outstanding. Three more frames carry the clock past it.
    Frames(59);
    EXPECT_THAT(recorder.Names(), IsEmpty());
    Frames(3);
    EXPECT_THAT(recorder.Names(), ElementsAre("Initialized DE"));
    EXPECT_EQ(MediationSdk::GetSdkConfiguration(), (SdkConfiguration{true, "DE"}));

    // Never answering holds even on the desktop, which otherwise answers.
    MediationSdk::Reset();
    Recorder silent;
    MediationSdk::InstallDesktopBehaviour();
    // The script is set after the desktop behaviour is installed and takes precedence over it.
    MediationSdk::ScriptInitialization(InitializationAnswer::Never());
    MediationSdk::InitializeSdk();
    Frames(600);
    EXPECT_THAT(silent.Names(), IsEmpty());

    // Firing by hand works even though the script says never. Delivery at once needs no frame, and
    // as no configuration is given the country is the default "US".
    MediationSdk::FireInitialized({.delivery = Delivery::AtOnce});
    EXPECT_THAT(silent.Names(), ElementsAre("Initialized US"));
}

TEST_F(MediationSdkTest, FireAnswersTheLatestLoadOrShowOfTheFormat) {
    Recorder recorder;
    MediationSdk::LoadRewardedAd("rewarded-a");
    MediationSdk::LoadRewardedAd("rewarded-b");
    MediationSdk::ShowRewardedAd("rewarded-a", "lottery");

    // One answer can mix both kinds of event. Clicked belongs to a show and takes the latest one,
    // rewarded-a/lottery, while Loaded takes the latest load, rewarded-b, which has no placement.
    MediationSdk::Fire(AdFormat::Rewarded, Answer::Of({AdEvent::Clicked, AdEvent::Loaded}).AtOnce());
    Answer paid = Answer::Of({AdEvent::RevenuePaid}).AtOnce();
    // A unit set in the answer replaces the one from the show. The placement is left empty here,
    // so it is still filled in as "lottery".
    paid.ad.adUnitId = "other-unit";
    MediationSdk::Fire(AdFormat::Rewarded, paid);

    EXPECT_THAT(recorder.Names(),
                ElementsAre("Rewarded.Clicked rewarded-a/lottery", "Rewarded.Loaded rewarded-b/",
                            "Rewarded.RevenuePaid other-unit/lottery"));
}

TEST_F(MediationSdkTest, ADestroyedBannerDropsItsPendingCallbacks) {
    Recorder recorder;
    // Creating a banner counts as a load of its format, so this default applies to both banners
    // below, each with its own pending answer.
    MediationSdk::ScriptLoad(AdFormat::Banner, Answer::Fills().After(1.0));
    MediationSdk::CreateBanner("banner-a", BannerPosition::BottomCenter);
    MediationSdk::CreateBanner("banner-b", BannerPosition::TopCenter);
    MediationSdk::DestroyBanner("banner-a");
    // 70 frames are about 1.17 seconds, enough for both answers to have fallen due. Banner-b
    // arriving shows that the destruction affected one unit and not the format.
    Frames(70);

    EXPECT_THAT(recorder.Names(), ElementsAre("Banner.Loaded banner-b/"));
}

namespace {

// Anything but Interstitial loads a rewarded ad, so this must not be called for banners.
void LoadAgain(AdFormat format) {
    if (format == AdFormat::Interstitial) {
        MediationSdk::LoadInterstitial("inter-unit");
    } else {
        MediationSdk::LoadRewardedAd("rewarded-unit");
    }
}

// Drives the desktop SDK the way the adapter does: start, load every format, show the banner, show each
// full-screen ad as soon as it loads and load again after each close or failure.
void StartDesktopRun(int32_t seed) {
    // Seeding precedes everything else, so that the whole run depends on the seed. The test that
    // compares two runs relies on this.
    Engine::Random::InitState(seed);
    MediationSdk::InstallDesktopBehaviour();
    MediationSdk::OnInitialized().Add([](const SdkConfiguration&) {
        LoadAgain(AdFormat::Interstitial);
        LoadAgain(AdFormat::Rewarded);
        // Showing comes before creating on purpose: the SDK has to remember the request until the
        // banner has loaded.
        MediationSdk::ShowBanner("banner-unit");
        MediationSdk::CreateBanner("banner-unit", BannerPosition::BottomCenter);
    });
    for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        AdCallbacks& callbacks = MediationSdk::Callbacks(format);
        // Together these handlers form an endless cycle: a fill leads to a show, the close to a
        // new load, and a failed load to another try. It advances as long as frames are run.
        callbacks.OnLoaded.Add([format](const AdInfo& ad) {
            if (format == AdFormat::Interstitial) {
                MediationSdk::ShowInterstitial(ad.adUnitId, "Default");
            } else {
                MediationSdk::ShowRewardedAd(ad.adUnitId, "shop");
            }
        });
        callbacks.OnLoadFailed.Add([format](const std::string&, const ErrorInfo&) { LoadAgain(format); });
        callbacks.OnHidden.Add([format](const AdInfo&) { LoadAgain(format); });
    }
    // Started last, once every handler is in place, so that no answer can arrive without a
    // listener.
    MediationSdk::InitializeSdk();
}

}  // namespace

TEST_F(MediationSdkTest, TheDesktopBehaviourStartsLoadsPlaysAndPaysLikeADevice) {
    Recorder recorder;
    StartDesktopRun(42);
    // Ten minutes of game time, enough for more than twenty shows of each full-screen format.
    Frames(10 * 60 * 60);

    const auto initialized = MediationSdk::CallsOf("OnInitialized");
    ASSERT_EQ(initialized.size(), 1u);
    // Half a second at 60 frames per second is frame 30, with two frames of tolerance.
    EXPECT_GE(initialized[0].frame, 30);
    EXPECT_LE(initialized[0].frame, 32);

    // Every load is answered 1 to 2 seconds after it, and most are filled.
    std::map<std::string, int32_t> loadFrame;
    int fills = 0;
    int failures = 0;
    for (const JournalRecord& record : MediationSdk::Journal()) {
        if (record.call == "LoadInterstitial" || record.call == "LoadRewardedAd" ||
            record.call == "CreateBanner") {
            loadFrame[record.call] = record.frame;
        }
        if (record.call == "OnLoaded" || record.call == "OnLoadFailed") {
            const std::string format = record.args["format"];
            const std::string load = format == "Interstitial" ? "LoadInterstitial"
                                     : format == "Rewarded"   ? "LoadRewardedAd"
                                                              : "CreateBanner";
            // Depends on an answer being journaled before its handlers run. A failure handler
            // loads again in the same frame, and if that record came first the wait would read as
            // 0.
            const int32_t waited = record.frame - loadFrame.at(load);
            EXPECT_GE(waited, 60) << record.args.dump();
            EXPECT_LE(waited, 122) << record.args.dump();
            ++(record.call == "OnLoaded" ? fills : failures);
        }
    }
    EXPECT_GT(failures, 0);
    // Allows fewer than one failure for every five fills: with 60 fills, 11 failures pass and 12
    // do not.
    EXPECT_GT(fills, 5 * failures);

    // Each full-screen show pays a small revenue at once and plays for a few seconds; a rewarded one
    // rewards as it ends.
    struct Expected {
        std::string format;
        std::vector<std::string> show;
        int32_t minFrames;
        int32_t maxFrames;
    };
    const Expected expectations[] = {
        {"Interstitial", {"Displayed", "RevenuePaid", "Hidden"}, 3 * 60, 5 * 60 + 2},
        {"Rewarded", {"Displayed", "RevenuePaid", "RewardReceived", "Hidden"}, 5 * 60, 8 * 60 + 2},
    };
    for (const Expected& expected : expectations) {
        std::vector<Recorder::Received> shown;
        for (const Recorder::Received& received : recorder.All()) {
            const std::string prefix = expected.format + ".";
            // Keeps the events of shows. Loaded and LoadFailed both begin with "Load" after the
            // prefix, so one test removes the two of them.
            if (received.what.starts_with(prefix) && !received.what.starts_with(prefix + "Load")) {
                shown.push_back(received);
                shown.back().what.erase(0, prefix.size());
            }
        }
        const size_t length = expected.show.size();
        // Over twenty complete shows are required, so more than 60 interstitial or 80 rewarded
        // events. Without this an empty list would skip the loop below and pass.
        ASSERT_GT(shown.size(), 20 * length) << expected.format;
        // Steps through one show at a time, which works because shows of one format do not
        // overlap. The condition leaves out a last show that was still playing when the frames ran
        // out.
        for (size_t i = 0; i + length <= shown.size(); i += length) {
            for (size_t k = 0; k < length; ++k) {
                EXPECT_EQ(shown[i + k].what, expected.show[k]) << expected.format << " event " << i + k;
            }
            // Index 1 is RevenuePaid in both sequences, the event whose AdInfo is checked for a
            // payment.
            EXPECT_GT(shown[i + 1].ad.revenue, 0.0);
            EXPECT_LT(shown[i + 1].ad.revenue, 0.05);
            EXPECT_FALSE(shown[i + 1].ad.networkName.empty());
            const int32_t played = shown[i + length - 1].frame - shown[i].frame;
            EXPECT_GE(played, expected.minFrames) << expected.format;
            EXPECT_LE(played, expected.maxFrames) << expected.format;
        }
    }
    // The banner was shown before it loaded and pays once it has.
    const auto paid = MediationSdk::CallsOf("OnRevenuePaid");
    EXPECT_EQ(std::count_if(paid.begin(), paid.end(),
                            [](const JournalRecord& record) { return record.args["format"] == "Banner"; }),
              1);
}

TEST_F(MediationSdkTest, TheDesktopBehaviourRepeatsWithTheSameSeed) {
    const auto run = [](int32_t seed) {
        MediationSdk::Reset();
        // Journal records carry frame numbers, so the clock must restart as well, or the second
        // run would differ from the first in every frame number.
        Engine::Time::Reset();
        StartDesktopRun(seed);
        Frames(60 * 60);
        return MediationSdk::Journal();
    };
    const std::vector<JournalRecord> first = run(7);
    // Rules out a comparison of two nearly empty journals, which would be equal whatever the seed
    // did.
    EXPECT_GT(first.size(), 50u);
    EXPECT_EQ(run(7), first);
    // A different seed has to change the journal, otherwise the equality above could hold without
    // the seed having an effect.
    EXPECT_NE(run(8), first);
}

TEST_F(MediationSdkTest, TheDesktopBehaviourFailsToShowAnAdThatIsNotLoaded) {
    Recorder recorder;
    MediationSdk::InstallDesktopBehaviour();
    MediationSdk::ShowRewardedAd("rewarded-unit", "shop");
    // This banner was not created, so showing it yields no event, not even a failure; the list
    // below holds the rewarded ad alone.
    MediationSdk::ShowBanner("banner-unit");
    Frame();

    ASSERT_THAT(recorder.Names(), ElementsAre("Rewarded.DisplayFailed rewarded-unit/shop"));
    EXPECT_EQ(recorder.All()[0].error.code, -24);
}
