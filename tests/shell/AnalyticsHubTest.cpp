/*
 * Checks how analytics events and ad revenue travel from the hub through two back-ends to SDK
 * doubles that record their calls. SendEvent adds the global parameters and goes to the product
 * back-end, while SendADS goes to the social one and adds nothing. The hub looks its back-ends up
 * once, in the frame that starts it, so a test has to create them, and choose the platform, before
 * that frame. The later tests drive a back-end without any hub to check set-up, pausing, exception
 * reports and the sharing of one client.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "VornTestSupport.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "sdk/product_analytics/ProductAnalyticsSdk.h"
#include "sdk/social/SocialSdk.h"
#include "shell/analytics/Analytics.h"
#include "shell/analytics/AppMetricaAPI.h"
#include "shell/analytics/FacebookAPI.h"
#include "shell/storage/JsonHelper.h"
#include "shell/vorn/StaticContainer.h"

using namespace Vorn;
using Engine::Json;
using Engine::LogLevel;
using Sdk::ProductAnalytics::ProductAnalyticsSdk;
using Sdk::Social::InitAnswer;
using Sdk::Social::SocialSdk;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class AnalyticsHub : public VornTest::VornFixture {
protected:
    void SetUp() override {
        VornFixture::SetUp();
        // The default for every test. A test that wants a late or missing answer scripts it again
        // before creating the back-end, because creating it already starts the initialisation.
        SocialSdk::ScriptInit(InitAnswer::AtOnce);
    }

    template <class T>
    static Engine::Ref<T> Make(const std::string& name) {
        return Engine::GameObject::Create(name)->AddComponent<T>();
    }

    // The hub with both back-ends, started.
    void MakeAll() {
        // Both back-ends have to exist before the frame at the end, since that frame starts the
        // hub and the hub does its lookup then.
        metrica = Make<AppMetricaAPI>("AppMetrica");
        facebook = Make<FacebookAPI>("Facebook");
        hub = Make<Analytics>("Analytics");
        Frame();
    }

    // Gives the names of the events handed to the product SDK in call order, leaving their
    // parameters out.
    static std::vector<std::string> ReportedEvents() {
        std::vector<std::string> names;
        for (const auto& record : ProductAnalyticsSdk::CallsOf("ReportEvent")) {
            names.push_back(record.args["event"]);
        }
        return names;
    }

    Engine::Ref<Analytics> hub;
    Engine::Ref<AppMetricaAPI> metrica;
    Engine::Ref<FacebookAPI> facebook;
};

TEST_F(AnalyticsHub, AddsTheGlobalParametersToEveryEventForItsEventBackEnds) {
    // This stored count of 12 replaces the 99 that the caller sends below: global parameters win
    // over equal keys in the event.
    Engine::PlayerPrefs::SetInt("int.level.count", 12);
    MakeAll();
    // Kept in a variable because SendEvent writes the global parameters into the caller's
    // dictionary, which is checked afterwards.
    Dictionary data{{"level_count", 99}, {"level", "level_3"}};

    hub->SendEvent("level_start", data);

    // The caller's dictionary gets them too, a sent key keeping its place.
    EXPECT_EQ(JsonHelper::ToToken(data),
              Json({{"level_count", 12}, {"level", "level_3"}, {"payer", 0}, {"soft_balance", 0}}));
    // The event waits in the SDK's buffer at first; it counts as sent only after SendBuffer below.
    ASSERT_EQ(ProductAnalyticsSdk::BufferedEvents().size(), 1u);
    EXPECT_EQ(ProductAnalyticsSdk::BufferedEvents()[0],
              Json({{"name", "level_start"},
                    {"parameters",
                     {{"level_count", 12}, {"level", "level_3"}, {"payer", 0}, {"soft_balance", 0}}}}));
    // The social back-end takes ad revenue only.
    EXPECT_THAT(SocialSdk::CallsOf("LogAppEvent"), IsEmpty());

    hub->SendBuffer();
    EXPECT_EQ(ProductAnalyticsSdk::SentEvents().size(), 1u);
}

TEST_F(AnalyticsHub, AMissingBackEndIsLoggedAtStartAndForEveryEvent) {
    Engine::LogCapture log;
    facebook = Make<FacebookAPI>("Facebook");
    hub = Make<Analytics>("Analytics");
    Frame();
    EXPECT_TRUE(log.Contains("StaticType: AnalyticsAppMetrica is NULL!"));

    hub->SendEvent("level_start", Dictionary{});
    hub->SendEvent("level_finish", Dictionary{});
    hub->SendBuffer();

    // Two events and one SendBuffer call each log the missing back-end, which makes three.
    // Comparing whole messages keeps the differently worded start-up line out of the count.
    size_t missing = 0;
    for (const auto& line : log.Lines()) {
        missing += line.message == "Analytics AnalyticsAppMetrica is null" ? 1 : 0;
    }
    EXPECT_EQ(missing, 3u);
    // The hub keeps the data of both events even though one back-end is missing; SendBuffer adds
    // no entry.
    EXPECT_EQ(hub->dicts.size(), 2u);
}

TEST_F(AnalyticsHub, BackEndsAreResolvedOnlyWhenTheHubStarts) {
    Engine::LogCapture log;
    hub = Make<Analytics>("Analytics");
    metrica = Make<AppMetricaAPI>("AppMetrica");

    hub->SendEvent("technical", Dictionary{});  // registered, not started: its lists are empty
    Frame();
    hub->SendEvent("technical", Dictionary{{"step", 1}});
    // A single name shows that the event sent before the start was lost and not queued for later.
    EXPECT_THAT(ReportedEvents(), ElementsAre("technical"));

    // One registered after the start is not picked up.
    const auto late = Make<Analytics>("Late hub");
    Frame();
    // Created after the late hub's starting frame, so that hub never finds it and the revenue
    // below goes nowhere.
    facebook = Make<FacebookAPI>("Facebook");
    Dictionary revenue{{"value", 1.0}};
    late->SendADS("purchase", revenue);
    EXPECT_THAT(SocialSdk::CallsOf("LogAppEvent"), IsEmpty());
}

TEST_F(AnalyticsHub, AWindowsDesktopPlayerResolvesNoBackEnd) {
    // Has to come before MakeAll, because the platform decides the lookup made when the hub
    // starts.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::WindowsPlayer);
    Engine::LogCapture log;
    MakeAll();

    hub->SendEvent("level_start", Dictionary{});

    // The list is empty here and holds no null entry, so nothing is logged per event, unlike on a
    // platform where a back-end is expected but missing.
    EXPECT_THAT(hub->eventsAnalyticsInstances, IsEmpty());
    EXPECT_THAT(ReportedEvents(), IsEmpty());
    EXPECT_FALSE(log.Contains("is null"));
}

TEST_F(AnalyticsHub, DebugLogsEverySentEvent) {
    MakeAll();
    hub->debug = true;
    // Opened after the start, so that only lines caused by the event are captured.
    Engine::LogCapture log;

    hub->SendEvent("settings", Dictionary{{"sound", "on"}});

    // The event's own key comes first and the global ones follow. The fragment stops after
    // level_count, so it does not depend on the parameters behind it.
    EXPECT_TRUE(log.Contains("Sent Event: settings; Data: {\n  \"sound\": \"on\",\n  \"level_count\": 0,",
                             LogLevel::Warning));
}

TEST_F(AnalyticsHub, AdRevenueReachesTheSocialSdkAsAtLeastOneCent) {
    MakeAll();
    // Numbers of several types keep their value but never go below 0.01: 0.25f stays 0.25, while 0
    // and -3.5 are raised. A value that is not a number, such as the text "5" or null, also counts
    // as 0.01.
    const std::vector<std::pair<Boxed, float>> cases{{0, 0.01f},         {-3.5, 0.01f},   {0.5, 0.5f},
                                                     {int32_t{2}, 2.0f}, {0.25f, 0.25f},  {int64_t{7}, 7.0f},
                                                     {"5", 0.01f},       {nullptr, 0.01f}};
    for (const auto& [value, expected] : cases) {
        Dictionary data{{"currency", "USD"}, {"value", value}};
        hub->SendADS("purchase", data);
        // The log grows with every case, so the last entry is the one just sent. Its name is the
        // back-end's own and not the "purchase" given to the hub.
        const Json event = SocialSdk::LoggedEvents().back();
        EXPECT_EQ(event["name"], "ad_revenue_max");
        EXPECT_FLOAT_EQ(event["valueToSum"].get<float>(), expected) << value.ToText();
        // No global parameters are added to a revenue report.
        EXPECT_EQ(event["parameters"], JsonHelper::ToToken(data));
        EXPECT_EQ(data.Count(), 2);
    }
    EXPECT_THAT(ReportedEvents(), IsEmpty());
}

TEST_F(AnalyticsHub, AdRevenueBeforeTheSocialSdkIsUpIsDropped) {
    SocialSdk::ScriptInit(InitAnswer::Never);
    MakeAll();

    hub->SendADS("purchase", Dictionary{{"value", 1.0}});

    EXPECT_THAT(SocialSdk::CallsOf("LogAppEvent"), IsEmpty());
    // One Init call, made at creation: a dropped revenue report does not start another attempt,
    // whereas a dropped event does.
    EXPECT_EQ(SocialSdk::CallsOf("Init").size(), 1u);
}

TEST_F(AnalyticsHub, TheSocialBackEndDropsEventsUntilItsSdkIsUp) {
    // The answers are held until the main-thread queue is drained, which leaves a stretch of time
    // in which the SDK is not up yet.
    SocialSdk::ScriptInit(InitAnswer::NextDrain);
    Engine::LogCapture log;
    facebook = Make<FacebookAPI>("Facebook");
    // No frame has run, so the initialisation begins as soon as the component is added.
    EXPECT_TRUE(facebook->tryToInit);

    facebook->SendEvent("open_window", Dictionary{{"name", "shop"}});
    EXPECT_TRUE(log.Contains("Facebook try to send event: open_window"));
    EXPECT_THAT(SocialSdk::CallsOf("LogAppEvent"), IsEmpty());
    // Every dropped event starts another initialisation.
    EXPECT_EQ(SocialSdk::PendingInits(), 2);

    Engine::MainThreadQueue::Drain();
    EXPECT_FALSE(facebook->tryToInit);
    // The drain delivers both answers, and each of them activates the app.
    EXPECT_EQ(SocialSdk::CallsOf("ActivateApp").size(), 2u);

    facebook->SendEvent("open_window", Dictionary{{"name", "shop"}});
    // Exactly one logged event shows that the one dropped earlier is not sent again later.
    EXPECT_THAT(SocialSdk::LoggedEvents(),
                ElementsAre(Json(
                    {{"name", "open_window"}, {"valueToSum", nullptr}, {"parameters", {{"name", "shop"}}}})));

    // Coming back from a pause activates the app again.
    Engine::SceneRuntime::SendApplicationPause(true);
    Engine::SceneRuntime::SendApplicationPause(false);
    EXPECT_EQ(SocialSdk::CallsOf("ActivateApp").size(), 3u);
}

TEST_F(AnalyticsHub, TheProductBackEndSetsTheSdkUpOncePerProcess) {
    metrica = Make<AppMetricaAPI>("AppMetrica");
    metrica->SessionTimeoutSec = 20;  // set after the set-up: only the defaults reach the SDK
    Frame();

    ASSERT_EQ(ProductAnalyticsSdk::CallsOf("ActivateWithConfiguration").size(), 1u);
    EXPECT_EQ(ProductAnalyticsSdk::CallsOf("ActivateWithConfiguration")[0].args,
              Json({{"apiKey", Sdk::Journal::Redacted("")},
                    {"sessionTimeout", 10},
                    {"logs", false},
                    {"handleFirstActivationAsUpdate", false},
                    {"statisticsSending", true},
                    {"locationTracking", false},
                    {"revenueAutoTracking", false}}));
    EXPECT_EQ(ProductAnalyticsSdk::CallsOf("ResumeSession").size(), 1u);
    // The back-end moves itself to the persistent scene, so loading another scene does not destroy
    // it.
    EXPECT_EQ(metrica->gameObject().scene(), Engine::SceneRuntime::persistentScene());

    // A copy from a reloaded scene destroys itself.
    const auto copy = Make<AppMetricaAPI>("AppMetrica");
    Frame();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(metrica);
    EXPECT_EQ(ProductAnalyticsSdk::CallsOf("ActivateWithConfiguration").size(), 1u);
    EXPECT_EQ(ProductAnalyticsSdk::CallsOf("CreateAndroidClient").size(), 1u);
}

namespace {

// A scene behaviour whose every update throws, as a faulty game script would.
class ThrowingBehaviour : public Engine::Behaviour {
protected:
    // The scene runtime is expected to catch this and log it with the object's name. The back-end
    // learns of it from the log, so the test looks for this text and for "Update of 'Faulty'".
    void Update() override { throw Engine::InvalidOperationException("the piping bag is empty"); }
};

}  // namespace

TEST_F(AnalyticsHub, TheProductBackEndReportsLoggedExceptionsWhileEnabledAndOnlyThem) {
    Engine::LogCapture quiet;
    metrica = Make<AppMetricaAPI>("AppMetrica");
    Frame();
    Engine::GameObject::Create("Faulty")->AddComponent<ThrowingBehaviour>();
    // Logged while the back-end is listening; the single expected report below proves that it was
    // left out.
    Engine::Log::Error("a plain error is not an exception");
    Frame();

    const auto errors = ProductAnalyticsSdk::CallsOf("ReportError");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].args["message"].get<std::string>().find("the piping bag is empty"),
              std::string::npos);
    EXPECT_NE(errors[0].args["stackTrace"].get<std::string>().find("Update of 'Faulty'"), std::string::npos);

    // Disabled, or with the reporting switched off, nothing more reaches the SDK.
    metrica->SetEnabled(false);
    Frame();
    // Switched off before the component is enabled again, so that there is no moment with both on.
    metrica->ExceptionsReporting = false;
    metrica->SetEnabled(true);
    Frame();
    EXPECT_EQ(ProductAnalyticsSdk::CallsOf("ReportError").size(), 1u);
}

TEST_F(AnalyticsHub, TheProductBackEndPassesEachPauseChangeOnce) {
    metrica = Make<AppMetricaAPI>("AppMetrica");
    Frame();

    // Each state is sent twice, and the repeated call must not reach the SDK.
    Engine::SceneRuntime::SendApplicationPause(true);
    Engine::SceneRuntime::SendApplicationPause(true);
    Engine::SceneRuntime::SendApplicationPause(false);
    Engine::SceneRuntime::SendApplicationPause(false);

    EXPECT_EQ(ProductAnalyticsSdk::CallsOf("PauseSession").size(), 1u);
    EXPECT_EQ(ProductAnalyticsSdk::CallsOf("ResumeSession").size(), 2u);  // the start's and the resume's
    EXPECT_FALSE(ProductAnalyticsSdk::IsPaused());
}

TEST_F(AnalyticsHub, OffAndroidTheProductBackEndGetsTheDoNothingClient) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    MakeAll();

    hub->SendEvent("level_start", Dictionary{});

    // The do-nothing client takes the event without error, but the SDK is never activated and no
    // event is recorded.
    EXPECT_EQ(ProductAnalyticsSdk::CallsOf("CreateDummyClient").size(), 1u);
    EXPECT_FALSE(ProductAnalyticsSdk::IsActivated());
    EXPECT_THAT(ReportedEvents(), IsEmpty());
}

TEST_F(AnalyticsHub, TwoThreadsAskingForTheClientAtOnceGetOne) {
    std::shared_ptr<Sdk::ProductAnalytics::IProductAnalyticsClient> first;
    std::shared_ptr<Sdk::ProductAnalytics::IProductAnalyticsClient> second;
    // Writes to a local of this test, so first may only be read after the join.
    std::thread other([&first] { first = AppMetricaAPI::Instance(); });
    second = AppMetricaAPI::Instance();
    other.join();

    // Compares the pointers themselves: both threads must hold the same client, and the SDK must
    // have been asked for one only once.
    EXPECT_EQ(first, second);
    EXPECT_EQ(ProductAnalyticsSdk::CallsOf("CreateAndroidClient").size(), 1u);
}

}  // namespace
