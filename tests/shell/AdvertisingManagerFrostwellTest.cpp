#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads_analytics/advertising/InactivityTimer.h"
#include "framework/initialization/InitQueueServiceAttribute.h"
#include "tests/shell/AdGlueTestSupport.h"

namespace {

using namespace AdGlueSupport;
using Engine::Json;
using Modules::Advertising::InactivityTimer;
using Modules::Analytics::CommonEvents;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdManagerGlue : public AdGlueFixture {};

TEST_F(AdManagerGlue, AvailabilityChecksOfFullScreenModulesBecomeAdEvents) {
    // A hook that was there before the manager keeps being called.
    int earlier = 0;
    // Set before StartManager on purpose: the manager has to join this static hook without
    // replacing it, and the count of 4 at the end would stay at 0 if it overwrote the earlier
    // handler.
    CommonEvents::AvailabilityCheck =
        Engine::Action<AdModule, std::string, bool>([&earlier](AdModule, std::string, bool) { ++earlier; });
    StartManager();

    CommonEvents::AvailabilityCheck(AdModule::RewardedVideo, "shop", true);
    CommonEvents::AvailabilityCheck(AdModule::Interstitial, "BeforeResult", false);
    CommonEvents::AvailabilityCheck(AdModule::Banner, "Default", true);
    // Only the last check runs without a network, so only its expected event carries the trailing
    // 0.
    SetNetwork(NetworkStatus::NotReachable);
    CommonEvents::AvailabilityCheck(AdModule::RewardedVideo, "lottery", false);

    // Four checks give three events: the banner check is filtered out, and the bool becomes
    // "success" or "not_available". The order is the order of the checks.
    EXPECT_THAT(Events("video_ads_available"),
                ElementsAre(AdEvent("shop", "success", "rewarded"),
                            AdEvent("BeforeResult", "not_available", "interstitial"),
                            AdEvent("lottery", "not_available", "rewarded", 0)));
    // The earlier hook still sees the banner check that the manager ignores, hence 4 and not 3.
    EXPECT_EQ(earlier, 4);
}

TEST_F(AdManagerGlue, AShownFullScreenAdSendsItsStartAndItsCloseBeforeItsAnswer) {
    service->rewarded->loaded = true;
    service->interstitial->loaded = true;
    std::string lastEventAtAnswer;
    std::vector<Result> answers;
    // The callback copies the name of the newest event at the moment it is answered. Looking at
    // the hub afterwards could not show whether the close event or the answer came first.
    manager->TryShowAdByModule(AdModule::RewardedVideo, "shop", Engine::Action<Result>([&](Result result) {
                                   answers.push_back(result);
                                   lastEventAtAnswer = hub->events.back().name;
                               }));
    service->rewarded->Invoke_OnAdShow(Result::Success, 0, "", "unit");
    service->rewarded->Invoke_OnAdHide(Result::Success, "", "unit", "shop", "watched");

    // The next interstitial waits the delay since the video closed.
    Advance(30);
    // An empty callback has to be accepted. It also keeps this ad out of the answers, so the list
    // at the end holds the video's Success alone.
    manager->TryShowAdByModule(AdModule::Interstitial, "Default", {});
    service->interstitial->Invoke_OnAdShow(Result::Success, 0, "", "unit");
    service->interstitial->Invoke_OnAdHide(Result::Skip, "", "unit", "Default", "canceled");

    // Banners send nothing.
    service->banner->loaded = true;
    manager->TryShowAdByModule(AdModule::Banner, "Default", {});
    manager->TryHideAdByModule(AdModule::Banner, {});
    // Proves that the banner requests did reach the service, so the missing banner events below
    // are not just the result of nothing having happened.
    EXPECT_THAT(journal, Contains("HideBanner"));

    EXPECT_THAT(Events("video_ads_started"), ElementsAre(AdEvent("shop", "start", "rewarded"),
                                                         AdEvent("Default", "start", "interstitial")));
    EXPECT_THAT(Events("video_ads_watch"), ElementsAre(AdEvent("shop", "watched", "rewarded"),
                                                       AdEvent("Default", "canceled", "interstitial")));
    EXPECT_THAT(answers, ElementsAre(Result::Success));
    EXPECT_EQ(lastEventAtAnswer, "video_ads_watch");
}

TEST_F(AdManagerGlue, RevenueReportsGoToTheAdChannelAsPurchase) {
    struct Case {
        const char* impression;
        float revenue;
        // An empty optional means that no report may be sent at all, which differs from a report
        // whose fields are empty.
        std::optional<Json> expected;
    };
    // The expected data shows the mapping: network_name becomes networkName and country_code
    // becomes location, while ad_format is not passed on. Text that is not JSON gives the same
    // empty fields as absent keys, and its revenue of 0.5 is still sent.
    const Case cases[] = {
        {R"({"network_name":"AppLovin","ad_format":"REWARDED","country_code":"DE"})", 0.25f,
         Json{{"adUnitIdentifier", "unit-7"},
              {"currency", "USD"},
              {"networkName", "AppLovin"},
              {"value", 0.25f},
              {"location", "DE"}}},
        // Absent keys give empty texts; a zero revenue is sent.
        {R"({"ad_format":"BANNER"})", 0.0f,
         Json{{"adUnitIdentifier", "unit-7"},
              {"currency", "USD"},
              {"networkName", ""},
              {"value", 0.0f},
              {"location", ""}}},
        {"not json", 0.5f,
         Json{{"adUnitIdentifier", "unit-7"},
              {"currency", "USD"},
              {"networkName", ""},
              {"value", 0.5f},
              {"location", ""}}},
        // A negative revenue is dropped.
        {R"({"network_name":"AppLovin"})", -0.01f, std::nullopt},
    };
    for (const Case& c : cases) {
        // The hub outlives the loop, so without clearing it the second case would already find two
        // reports and fail the size check.
        hub->revenue.clear();
        CommonEvents::OnSendImpressionData("max", c.impression, "unit-7", c.revenue);
        if (!c.expected) {
            EXPECT_THAT(hub->revenue, IsEmpty()) << c.impression;
            continue;
        }
        // Must be an ASSERT, because the next lines read element 0.
        ASSERT_EQ(hub->revenue.size(), 1u) << c.impression;
        EXPECT_EQ(hub->revenue[0].name, "purchase");
        EXPECT_EQ(EnvTest::ToJson(hub->revenue[0].data), *c.expected) << c.impression;
    }
    // Revenue has its own list; none of the cases may leak into the ordinary events.
    EXPECT_THAT(hub->events, IsEmpty());
}

// The mapping functions are static, so a plain TEST without the fixture is enough.
TEST(AdManagerGlueTypes, ModulesAndTypeNamesMapBothWays) {
    const std::pair<AdModule, const char*> pairs[] = {{AdModule::Banner, "banner"},
                                                      {AdModule::Interstitial, "interstitial"},
                                                      {AdModule::RewardedVideo, "rewarded"}};
    for (const auto& [module, type] : pairs) {
        EXPECT_EQ(AdvertisingManagerFrostwell::GetTypeFromModule(module), type);
        EXPECT_EQ(AdvertisingManagerFrostwell::GetModuleFromType(std::string(type)), module);
    }
    // The mapping is not symmetrical for None: it gives "rewarded", and "rewarded" leads back to
    // RewardedVideo. Names are matched by exact case, so "Banner" gives None just as a missing
    // name does.
    EXPECT_EQ(AdvertisingManagerFrostwell::GetTypeFromModule(AdModule::None), "rewarded");
    EXPECT_EQ(AdvertisingManagerFrostwell::GetModuleFromType("Banner"), AdModule::None);
    EXPECT_EQ(AdvertisingManagerFrostwell::GetModuleFromType(std::nullopt), AdModule::None);
}

TEST_F(AdManagerGlue, TheStartUpQueueFindsTheGameServicesByNameWithTheModulesOrders) {
    using Modules::General::InitializationQueue::InitQueueServiceAttribute;
    struct Case {
        const char* name;
        const Engine::TypeInfo& abstraction;
        int32_t order;
    };
    const Case cases[] = {
        {"Modules.Advertising.AdvertisingManagerFrostwell, Assembly-CSharp",
         Engine::TypeRegistry::Require<IAdvertisingManager>(), 4},
        {"Vorn.UI.FROSTWELL.WindowPrivacyFrostwell, Assembly-CSharp",
         Engine::TypeRegistry::Require<Modules::General::Abstraction::IPrivacyManager>(), -100},
    };
    for (const Case& c : cases) {
        // The lookup goes by text, so a type that is renamed or no longer registered shows up here
        // as null and not as a compile error.
        const Engine::TypeInfo* info = Engine::TypeRegistry::FindByAssemblyQualifiedName(c.name);
        ASSERT_NE(info, nullptr) << c.name;
        // Asks whether the type found can stand in for the interface, not whether the two are the
        // same type.
        EXPECT_TRUE(c.abstraction.IsAssignableFrom(*info)) << c.name;
        const auto* attribute = info->GetAttribute<InitQueueServiceAttribute>(true);
        ASSERT_NE(attribute, nullptr) << c.name;
        EXPECT_EQ(attribute->Order(), c.order) << c.name;
    }
}

TEST_F(AdManagerGlue, ACheatBuildSkipsEveryAdUntilTheAdsCheatIsOn) {
    service->rewarded->loaded = true;
    service->interstitial->loaded = true;
    // Set while both ads are loaded, so that the cheat build is the only reason for the service
    // not being called.
    cheats->cheatBuild = true;
    std::vector<Result> answers;

    manager->TryShowAdByModule(AdModule::RewardedVideo, "shop", Note(answers));
    manager->TryShowAdByModule(AdModule::Interstitial, "Default", Note(answers));
    manager->TryShowAdByModule(AdModule::Interstitial, "Default", {});
    // Three requests but two answers, since the third has no callback. They arrive at once with
    // Success although no ad was shown.
    EXPECT_THAT(answers, ElementsAre(Result::Success, Result::Success));
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_THAT(hub->events, IsEmpty());

    cheats->OnSwitchCheat(Vorn::CONSOLE::Cheat::EnableAds, true);
    manager->TryShowAdByModule(AdModule::RewardedVideo, "shop", Note(answers));
    EXPECT_THAT(journal, ElementsAre("ShowVideo shop"));
    // With the cheat on, the request goes to the service and its answer waits for the ad to close.
    // No close is raised here, so the list still holds the two earlier answers.
    EXPECT_THAT(answers, ElementsAre(Result::Success, Result::Success));
}

// The inactivity and background rules on Android, with the game's UI and a 5 s inactivity delay.
class AdManagerGlueWarnings : public AdGlueFixture {
protected:
    void SetUp() override {
        AdGlueFixture::SetUp();
        // Tuned before the timer is created, so that the tests can count their ticks against five
        // seconds.
        tuning->SetdelayBetweenInactivityInterstitials(5.0f);
        CreateEnv();
        // Placed rather than made on demand: a singleton made on demand does not come back after a scene
        // reset.
        Engine::GameObject::Create("InactivityTimer")->AddComponent<InactivityTimer>();
        manager->CreateInactivityTimer({});
    }

    // Runs whole seconds of frames.
    static void Seconds(int count) {
        // One frame per second makes the counts exact: after a reset, the fifth frame is the one
        // that reaches the five-second delay.
        for (int i = 0; i < count; ++i) {
            Frame(1.0);
        }
    }

    // Looks at the first open box only and gives an empty reference when none is open, so a caller
    // can test the result directly.
    Engine::Ref<WindowWarningInterstitial> OpenWarning() const {
        return Boxes().empty() ? Engine::Ref<WindowWarningInterstitial>()
                               : Engine::Ref<WindowWarningInterstitial>::Cast(Boxes().front());
    }

    // Works only while the timer placed by SetUp exists, since the instance is dereferenced
    // directly.
    static float InactivityTime() { return InactivityTimer::InstanceIfExist()->InactivityTime(); }
};

TEST_F(AdManagerGlueWarnings, WithoutALoadedInterstitialTheInactivityTickReportsAndWaitsAnotherDelay) {
    Seconds(5);
    EXPECT_THAT(Events("video_ads_available"),
                ElementsAre(AdEvent("Inactivity", "not_available", "interstitial")));
    // The report restarts the count. Four more seconds therefore add nothing, and the fifth, ten
    // seconds after the start, brings the second report.
    EXPECT_EQ(InactivityTime(), 0.0f);
    Seconds(4);
    EXPECT_EQ(Events("video_ads_available").size(), 1u);
    Seconds(1);
    EXPECT_EQ(Events("video_ads_available").size(), 2u);
    EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_F(AdManagerGlueWarnings, TheInactivityWarningComesFirstAndItsShowButtonBringsTheInterstitial) {
    service->interstitial->loaded = true;
    Seconds(5);
    const Engine::Ref<WindowWarningInterstitial> warning = OpenWarning();
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->placement, "inactivity");
    EXPECT_EQ(manager->warningInterstitial, warning);
    // This flag stays up from the opening of the warning until the interstitial has closed, not
    // merely until the button is pressed.
    EXPECT_TRUE(manager->ForceShowInactivityInterstitial);

    // Ticks while it is open change nothing.
    Seconds(3);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_THAT(journal, IsEmpty());

    warning->showAdsButton->Press();
    // The press alone does not call the service; the request is made in the following frame.
    EXPECT_THAT(journal, IsEmpty());
    Frame();
    EXPECT_THAT(journal, ElementsAre("ShowInterstitial Inactivity"));
    EXPECT_TRUE(manager->ForceShowInactivityInterstitial);
    Seconds(2);
    EXPECT_THAT(Boxes(), IsEmpty());

    service->interstitial->Invoke_OnAdShow(Result::Success, 0, "", "unit");
    service->interstitial->Invoke_OnAdHide(Result::Success, "", "unit", "Inactivity", "watched");
    // The close ends the whole cycle: the flag falls, the reference to the warning is cleared and
    // the inactivity time starts again from zero.
    EXPECT_FALSE(manager->ForceShowInactivityInterstitial);
    EXPECT_FALSE(manager->warningInterstitial.WasSet());
    EXPECT_EQ(InactivityTime(), 0.0f);
}

TEST_F(AdManagerGlueWarnings, ADeclinedInactivityWarningComesBackOnlyAfterAWholeDelay) {
    service->interstitial->loaded = true;
    Seconds(5);
    ASSERT_TRUE(OpenWarning());
    Frame(1.0);
    OpenWarning()->declineButton->Press();
    Frame(1.0);
    // The reference tests false as soon as its box is gone. Whether the manager has also cleared
    // the field is a separate question, which WasSet answers after the next tick.
    EXPECT_FALSE(manager->warningInterstitial);
    // The next tick sees it gone without its show button.
    Frame(1.0);
    EXPECT_FALSE(manager->ForceShowInactivityInterstitial);
    EXPECT_FALSE(manager->warningInterstitial.WasSet());

    // The new delay runs from the tick that noticed the closed box: four seconds open nothing, the
    // fifth opens the warning again.
    Seconds(4);
    EXPECT_THAT(Boxes(), IsEmpty());
    Seconds(1);
    EXPECT_TRUE(OpenWarning());
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(AdManagerGlueWarnings, WithoutNetworkTheTicksOnlySendTheRateLimitedNoInternetReport) {
    service->interstitial->loaded = true;
    SetNetwork(NetworkStatus::NotReachable);
    // Eight frames run past the five-second delay, yet one report is expected, and no warning
    // opens even though an interstitial is loaded.
    Seconds(8);
    EXPECT_THAT(Events("video_ads_available"),
                ElementsAre(AdEvent("Inactivity", "not_available", "interstitial", 0)));
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_FALSE(manager->ForceShowInactivityInterstitial);
}

TEST_F(AdManagerGlueWarnings, OffAndroidTheConcreteRulesRequestTheInterstitialsWithoutAWarning) {
    // The platform changes after SetUp has already created the manager, so the manager has to look
    // at it when a rule runs and not once at creation.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    service->interstitial->loaded = true;
    Seconds(5);
    EXPECT_THAT(journal, ElementsAre("ShowInterstitial Inactivity"));
    service->interstitial->Invoke_OnAdShow(Result::Success, 0, "", "unit");
    service->interstitial->Invoke_OnAdHide(Result::Success, "", "unit", "Inactivity", "watched");

    // Lets time pass after the first ad closed, so that the delay between interstitials does not
    // hold back the background one.
    Advance(60);
    manager->ZqApplicationStateRegister_OnApplicationEnteredBackground(false);
    Frame();
    EXPECT_THAT(journal, ElementsAre("ShowInterstitial Inactivity", "ShowInterstitial Background"));
    EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_F(AdManagerGlueWarnings, ComingBackWithALoadedInterstitialOpensTheBackgroundWarning) {
    service->interstitial->loaded = true;
    // True means going to the background and false means coming back; only the return may open the
    // warning.
    manager->ZqApplicationStateRegister_OnApplicationEnteredBackground(true);
    EXPECT_THAT(Boxes(), IsEmpty());

    manager->ZqApplicationStateRegister_OnApplicationEnteredBackground(false);
    const Engine::Ref<WindowWarningInterstitial> warning = OpenWarning();
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->placement, "background");
    // A second return while it is open opens no other.
    manager->ZqApplicationStateRegister_OnApplicationEnteredBackground(false);
    EXPECT_EQ(Boxes().size(), 1u);
    Frame();

    warning->showAdsButton->Press();
    // Here the press itself clears the reference, while the call to the service still waits for
    // the next frame.
    EXPECT_FALSE(manager->warningInterstitial.WasSet());
    EXPECT_THAT(journal, IsEmpty());
    Frame();
    EXPECT_THAT(journal, ElementsAre("ShowInterstitial Background"));
    // The background path ends with the inactivity flag down, as that flag belongs to the other
    // rule.
    EXPECT_FALSE(manager->ForceShowInactivityInterstitial);
}

TEST_F(AdManagerGlueWarnings, WithoutALoadedInterstitialBackgroundEventsReportAtMostOnceInTenSeconds) {
    manager->ZqApplicationStateRegister_OnApplicationEnteredBackground(true);
    Frame(3.0);
    manager->ZqApplicationStateRegister_OnApplicationEnteredBackground(false);
    EXPECT_THAT(Events("video_ads_available"),
                ElementsAre(AdEvent("Background", "not_available", "interstitial")));

    // Three seconds and these nine make twelve since the first report, so the ten-second limit has
    // passed. The return at three seconds was still inside it and sent nothing.
    Frame(9.0);
    manager->ZqApplicationStateRegister_OnApplicationEnteredBackground(true);
    // Contains with Times(2) counts this event and ignores others: after twelve seconds the
    // inactivity timer may have put its own reports in the list.
    EXPECT_THAT(Events("video_ads_available"),
                Contains(AdEvent("Background", "not_available", "interstitial")).Times(2));
    EXPECT_THAT(Boxes(), IsEmpty());
}

}  // namespace
