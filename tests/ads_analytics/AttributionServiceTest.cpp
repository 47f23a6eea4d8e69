/*
 * Tests AppsFlyerAnalyticsServiceImplementor and AppsFlyerMarker against an AttributionSdk that
 * journals its calls and can be scripted to throw or answer. A stored consent value decides
 * whether the service may touch the SDK, both at Initialize and at later sends. Events reach the
 * SDK from worker tasks, so a test calls Drain before it counts them. The service's start reports
 * are collected in reports, and its log lines in the capture inherited from AnalyticsFixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads_analytics/attribution/AppsFlyerAnalyticsServiceImplementor.h"
#include "ads_analytics/attribution/AppsFlyerMarker.h"
#include "ads_analytics/attribution/ZqAppsFlyerSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/scene/GameObject.h"
#include "framework/prefs/CustomPrefs.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/journal/Journal.h"
#include "tests/ads_analytics/AnalyticsTestSupport.h"

using Modules::Analytics::AppsFlyerAnalyticsServiceImplementor;
using Modules::Analytics::AppsFlyerMarker;
using Modules::Analytics::ZqAppsFlyerSettings;
using Modules::General::CustomPrefs;
using Sdk::Attribution::AttributionCall;
using Sdk::Attribution::AttributionCallback;
using Sdk::Attribution::AttributionCallbackKind;
using Sdk::Attribution::AttributionSdk;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace AnalyticsTest {

// Searched for as a plain substring in logs and journal, so it has to stay a text that no ordinary
// line would contain.
constexpr const char* kDevKey = "dev-key-7Qx93Lm";

class AttributionServiceTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        service = std::make_shared<AppsFlyerAnalyticsServiceImplementor>(Settings());
        // The listener has to be in place before Initialize, because tests read reports straight
        // after that call. Services that a test builds for itself have no listener and add nothing
        // to reports.
        service->OnServiceInitialized().Add(
            [this](const std::shared_ptr<IInitializable>& reporter, InitializationStatus status) {
                EXPECT_EQ(reporter, service);
                reports.push_back(status);
            });
    }

    void TearDown() override {
        // Worker tasks still queued may use the preference store and the log capture, so they are
        // finished before the base fixture takes those away.
        Engine::Workers::Shutdown();
        AnalyticsFixture::TearDown();
    }

    static std::shared_ptr<ZqAppsFlyerSettings> Settings() {
        auto settings = Engine::ScriptableObject::CreateInstance<ZqAppsFlyerSettings>();
        settings->appID = "com.example.cream";
        settings->devKey = kDevKey;
        return settings;
    }

    // An empty answer writes nothing and does not remove an earlier value; a test that needs the
    // key absent deletes it first.
    static void Consent(std::optional<int32_t> answer) {
        if (answer) {
            CustomPrefs::SetInt(AppsFlyerAnalyticsServiceImplementor::UserConsentKey, *answer, false);
        }
    }

    // Waits for the queued worker tasks and the SDK's callbacks.
    static void Drain() {
        // The workers come first because their tasks are what calls the SDK. Waiting for callbacks
        // first could return before a queued task had caused one.
        Engine::Workers::Shutdown();
        AttributionSdk::WaitForCallbacks();
    }

    std::shared_ptr<AppsFlyerAnalyticsServiceImplementor> service;
    std::vector<InitializationStatus> reports;
};

// The plain good path, with one InitSdk and one StartSdk call. The key is read through DevKey()
// because the journal must not contain it.
TEST_F(AttributionServiceTest, WithConsentStartsTheSdkWithTheDevKeyAndReportsSuccess) {
    Consent(1);
    service->Initialize();

    EXPECT_THAT(reports, ElementsAre(InitializationStatus::Success));
    ASSERT_EQ(AttributionSdk::CallsOf("InitSdk").size(), 1u);
    EXPECT_EQ(AttributionSdk::CallsOf("StartSdk").size(), 1u);
    EXPECT_EQ(AttributionSdk::DevKey(), kDevKey);
    EXPECT_TRUE(debugLog->Has(Engine::LogLevel::Info, "[Appsflyer] Init start"));
    EXPECT_TRUE(debugLog->Has(Engine::LogLevel::Info, "[Appsflyer] Init complete"));
    // The service's UID is the SDK's own install id, passed through unchanged.
    EXPECT_EQ(service->ZqAppsFlyerGetAppsFlyerUID(), AttributionSdk::GetInstallId());
}

// Runs the same calls for an absent value, -1 and 0; none of them counts as consent. The start
// reports Warning, not Failed, and the journal stays empty.
TEST_F(AttributionServiceTest, WithoutConsentNothingReachesTheSdk) {
    for (const std::optional<int32_t> answer :
         {std::optional<int32_t>(), std::optional<int32_t>(-1), std::optional<int32_t>(0)}) {
        SCOPED_TRACE(answer ? std::to_string(*answer) : "absent");
        // All rounds share one service and one store, so the previous round's answer and reports
        // are cleared.
        CustomPrefs::DeleteKey(AppsFlyerAnalyticsServiceImplementor::UserConsentKey);
        Consent(answer);
        reports.clear();

        service->Initialize();
        service->SendEvent("purchase", AnalyticsParameters{{"value", "1"}});
        service->SetUserProperty("payer", "yes");
        // The argument alone does not grant consent: the stored value still rules, and nothing
        // reaches the SDK.
        service->SetUserConsent(true);
        service->PreInitialize();
        // Without this wait, an empty journal could just mean that a worker had not got to its
        // task yet.
        Drain();

        EXPECT_THAT(reports, ElementsAre(InitializationStatus::Warning));
        EXPECT_THAT(AttributionSdk::Journal(), IsEmpty());
    }
}

TEST_F(AttributionServiceTest, EventsGoToTheSdkFromAWorker) {
    Consent(1);
    service->Initialize();
    // Were the SDK called on the caller's stack, this throw would come out of SendEvent.
    AttributionSdk::ScriptThrows(AttributionCall::SendEvent, "offline");

    EXPECT_NO_THROW(service->SendEvent("purchase", AnalyticsParameters{{"value", "1"}, {"currency", "USD"}}));
    EXPECT_NO_THROW(service->SendEvent("tutorial", std::nullopt));
    Drain();

    std::vector<std::string> sent;
    for (const auto& record : AttributionSdk::CallsOf("SendEvent")) {
        sent.push_back(record.args.dump());
    }
    // Order is left open because the two events run as separate worker tasks. Absent parameters
    // arrive as an empty object, and the scripted throw does not keep a call out of the journal.
    EXPECT_THAT(sent, ::testing::UnorderedElementsAre(
                          R"({"eventName":"purchase","values":{"value":"1","currency":"USD"}})",
                          R"({"eventName":"tutorial","values":{}})"));
}

// Consent is looked up again at each send, not remembered from Initialize. The first event after
// consent starts the SDK and is itself delivered, giving one StartSdk and one SendEvent; after -1
// the second event is dropped and the count stays at 1.
TEST_F(AttributionServiceTest, ConsentGivenAfterTheStartStartsTheSdkAtTheFirstEventAndRemovalStopsSending) {
    service->Initialize();
    EXPECT_THAT(AttributionSdk::Journal(), IsEmpty());

    Consent(1);
    service->SendEvent("first", std::nullopt);
    Drain();
    EXPECT_EQ(AttributionSdk::CallsOf("StartSdk").size(), 1u);
    EXPECT_EQ(AttributionSdk::CallsOf("SendEvent").size(), 1u);

    Consent(-1);
    service->SendEvent("second", std::nullopt);
    Drain();
    EXPECT_EQ(AttributionSdk::CallsOf("SendEvent").size(), 1u);
}

// The exception must not leave Initialize. Its text goes to the log as an error, the listener gets
// Failed, and the "Init complete" line is not written.
TEST_F(AttributionServiceTest, AThrowingSdkStartIsReportedFailedAndLogged) {
    Consent(1);
    AttributionSdk::ScriptThrows(AttributionCall::StartSdk, "sdk broken");
    service->Initialize();

    EXPECT_THAT(reports, ElementsAre(InitializationStatus::Failed));
    EXPECT_TRUE(debugLog->Has(Engine::LogLevel::Error, "sdk broken"));
    EXPECT_FALSE(debugLog->Has(Engine::LogLevel::Info, "[Appsflyer] Init complete"));
}

// Uses the marker without the service: it is handed to InitSdk as the receiver, and then one
// answer of each kind is posted. The two successes must be logged as Info and the two failures as
// Error, with the payload at the end of the line.
TEST_F(AttributionServiceTest, TheMarkerLogsEachAnswerTheSdkDelivers) {
    const auto marker = Engine::GameObject::Create("Marker")->AddComponent<AppsFlyerMarker>().Lock();
    AttributionSdk::InitSdk("key", marker);
    AttributionSdk::Post({AttributionCallbackKind::ConversionDataSuccess, "organic"});
    AttributionSdk::Post({AttributionCallbackKind::ConversionDataFail, "timeout"});
    AttributionSdk::Post({AttributionCallbackKind::AppOpenAttribution, "deeplink"});
    AttributionSdk::Post({AttributionCallbackKind::AppOpenAttributionFailure, "none"});
    // The answers are delivered apart from Post, so the log is read only after they have all
    // arrived.
    AttributionSdk::WaitForCallbacks();

    EXPECT_TRUE(debugLog->Has(Engine::LogLevel::Info, "[AppsFlyer] onConversionDataSuccess organic"));
    EXPECT_TRUE(debugLog->Has(Engine::LogLevel::Error, "[AppsFlyer] onConversionDataFail timeout"));
    EXPECT_TRUE(debugLog->Has(Engine::LogLevel::Info, "[AppsFlyer] onAppOpenAttribution deeplink"));
    EXPECT_TRUE(debugLog->Has(Engine::LogLevel::Error, "[AppsFlyer] onAppOpenAttributionFailure none"));
}

// Walks three paths on which the key might slip into a message: a full start with a callback and
// an event, a throw from InitSdk, and a throw from StartSdk. Two captures are searched, since the
// engine's log and the framework's are collected separately.
TEST_F(AttributionServiceTest, TheDevKeyIsNeverLogged) {
    Engine::LogCapture engineLog;
    Consent(1);
    AttributionSdk::ScriptStart({{AttributionCallbackKind::ConversionDataSuccess, "organic"}});
    service->Initialize();
    service->SendEvent("purchase", AnalyticsParameters{{"value", "1"}});
    // Finishes the first run's queued event before the SDK is reset, so that it can't land in the
    // scripted failures that follow.
    Drain();
    AttributionSdk::Reset();
    AttributionSdk::ScriptThrows(AttributionCall::InitSdk, "bad key");
    std::make_shared<AppsFlyerAnalyticsServiceImplementor>(Settings())->Initialize();
    AttributionSdk::Reset();
    AttributionSdk::ScriptThrows(AttributionCall::StartSdk, "not started");
    std::make_shared<AppsFlyerAnalyticsServiceImplementor>(Settings())->Initialize();

    // Proves that the failure path did log something; otherwise the searches below could pass on
    // lines that were never written.
    ASSERT_TRUE(debugLog->Has(Engine::LogLevel::Error, "bad key"));
    for (const auto& line : debugLog->Lines()) {
        EXPECT_EQ(line.message.find(kDevKey), std::string::npos) << line.message;
    }
    for (const auto& line : engineLog.Lines()) {
        EXPECT_EQ(line.message.find(kDevKey), std::string::npos) << line.message;
    }
    // Recorded arguments are searched too, so the journal entry for InitSdk has to leave the key
    // out.
    for (const auto& record : AttributionSdk::Journal()) {
        EXPECT_EQ(record.args.dump().find(kDevKey), std::string::npos) << record.args.dump();
    }
}

}  // namespace AnalyticsTest
