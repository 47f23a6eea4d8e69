/*
 * Runs AnalyticsProcessor between bound settings, which list the back-ends, and FakeService
 * objects that record what they receive. Start binds the settings, initializes the processor and
 * runs one frame, after which outcome tells which callback was called. Plain items go to each
 * back-end that started, typed ones just to the back-end of that type. The last test puts an
 * AnalyticsManager in front, so that an item travels from the manager's cache through the
 * processor to the back-ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads_analytics/analytics/AnalyticsManager.h"
#include "ads_analytics/analytics/AnalyticsManagerSettings.h"
#include "ads_analytics/analytics/AnalyticsProcessor.h"
#include "framework/contracts/IAnalyticsManagerSettings.h"
#include "framework/contracts/IAnalyticsProcessor.h"
#include "framework/statistics/DeviceInfo.h"
#include "tests/ads_analytics/AnalyticsTestSupport.h"

using Modules::Analytics::AnalyticsManager;
using Modules::Analytics::AnalyticsManagerSettings;
using Modules::Analytics::AnalyticsProcessor;
using Modules::General::Abstraction::IAnalyticsManagerSettings;
using Modules::General::Abstraction::IAnalyticsProcessor;
using Modules::General::Abstraction::IAnalyticsService;
using Modules::General::InitializationQueue::IInitializableService;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace AnalyticsTest {

// GoogleTest builds a new fixture object for each test, so the processor is unstarted and both
// back-ends have empty call lists when a test begins.
class AnalyticsProcessorTest : public AnalyticsFixture {
protected:
    // Starts the processor over the given back-ends as the start-up queue does, and runs the frame that
    // brings the combined report to the main thread.
    void Start(std::vector<std::shared_ptr<IAnalyticsService>> services) {
        // The settings have to be bound before InitializeService runs, because the processor gets
        // its back-ends from them; without them the start reports Failed.
        Bind<IAnalyticsManagerSettings>(std::make_shared<AnalyticsManagerSettings>(std::move(services)));
        processor->InitializeService(
            Modules::General::Services::Container(), Engine::Action<>([this] { outcome = "complete"; }),
            Engine::Action<std::shared_ptr<IInitializableService>, InitializationStatus>(
                [this](std::shared_ptr<IInitializableService> service, InitializationStatus status) {
                    // The callback names the processor itself, not the back-end that had the
                    // trouble.
                    EXPECT_EQ(service, processor);
                    outcome = status == InitializationStatus::Warning  ? "warning"
                              : status == InitializationStatus::Failed ? "failed"
                                                                       : "other";
                }));
        Frame();
    }

    // Returns the id that the back-ends should have been given. The local is returned straight
    // after the request, so this relies on the answer arriving before RequestDeviceId returns; a
    // later answer would write to a variable that is gone.
    std::string DeviceId() {
        std::string id;
        Modules::General::DeviceInfo::RequestDeviceId([&id](const std::string& answer) { id = answer; });
        return id;
    }

    std::shared_ptr<AnalyticsProcessor> processor = std::make_shared<AnalyticsProcessor>();
    std::shared_ptr<FirstService> firstService = std::make_shared<FirstService>();
    std::shared_ptr<SecondService> secondService = std::make_shared<SecondService>();
    // Stays empty until one of the callbacks runs, so a start that reports nothing differs from
    // one that reports "other".
    std::optional<std::string> outcome;
};

// Both back-ends must get the device id before Initialize, then the two plain items. The typed
// items split: "only_second" appears just in the second list and "only=first" just in the first,
// so each list ends with five lines.
TEST_F(AnalyticsProcessorTest, HandsTheDeviceIdFirstThenFansEveryItemOutToEveryBackEnd) {
    Start({firstService, secondService});
    ASSERT_EQ(outcome, "complete");

    processor->SendEvent("level_start", AnalyticsParameters{{"level", "1"}});
    processor->SetUserProperty("payer", "no");
    processor->SendEvent(Engine::TypeRegistry::Require<SecondService>(), "only_second", std::nullopt);
    processor->SetUserProperty(Engine::TypeRegistry::Require<FirstService>(), "only", "first");

    const std::string idLine = "SetDeviceId " + DeviceId();
    EXPECT_THAT(firstService->calls, ElementsAre(idLine, "Initialize", "SendEvent level_start level=1",
                                                 "SetUserProperty payer=no", "SetUserProperty only=first"));
    EXPECT_THAT(secondService->calls, ElementsAre(idLine, "Initialize", "SendEvent level_start level=1",
                                                  "SetUserProperty payer=no", "SendEvent only_second"));
    // The same object must come back, not merely one of the right type.
    EXPECT_EQ(processor->GetService<SecondService>(), secondService);
}

// One failure out of two back-ends gives "warning", not "failed", and the start goes on. The
// failed back-end is then left out: "tick" reaches only the second, and items addressed to the
// failed type are dropped with an error line.
TEST_F(AnalyticsProcessorTest, AFailedBackEndMakesTheStartReportWarningAndTheOthersStillReceive) {
    const auto failing = std::make_shared<FirstService>(InitializationStatus::Failed);
    Start({failing, secondService});
    EXPECT_EQ(outcome, "warning");

    processor->SendEvent("tick", std::nullopt);
    processor->SendEvent(Engine::TypeRegistry::Require<FirstService>(), "lost", std::nullopt);
    processor->SetUserProperty(Engine::TypeRegistry::Require<FirstService>(), "lost", "too");

    EXPECT_THAT(failing->calls, ElementsAre("SetDeviceId " + DeviceId(), "Initialize"));
    EXPECT_THAT(secondService->calls,
                ElementsAre("SetDeviceId " + DeviceId(), "Initialize", "SendEvent tick"));
    // The send errors name the type with its namespace, Tests.FirstService, while the GetService
    // error below uses the short name FirstService.
    EXPECT_TRUE(
        debugLog->Has(Engine::LogLevel::Error,
                      "Can't send event to service with type Tests.FirstService. Service is not available"));
    EXPECT_TRUE(debugLog->Has(
        Engine::LogLevel::Error,
        "Can't set property in service with type Tests.FirstService. Service is not available"));
    // The lookup gives null for a back-end that failed to start and logs as it does so, which is
    // why the log check follows it.
    EXPECT_EQ(processor->GetService<FirstService>(), nullptr);
    EXPECT_TRUE(debugLog->Has(Engine::LogLevel::Error, "Service with type FirstService is empty"));
}

TEST_F(AnalyticsProcessorTest, WithoutSettingsTheStartFailsAndWithNoBackEndsItCompletes) {
    // No frame is run after this call, so the failure has to be reported from within
    // InitializeService itself.
    processor->InitializeService(
        Modules::General::Services::Container(), Engine::Action<>([this] { outcome = "complete"; }),
        Engine::Action<std::shared_ptr<IInitializableService>, InitializationStatus>(
            [this](std::shared_ptr<IInitializableService>, InitializationStatus status) {
                outcome = status == InitializationStatus::Failed ? "failed" : "other";
            }));
    EXPECT_EQ(outcome, "failed");

    // Clears "failed" so that the next check can't read the first start's result. The same
    // processor is then started again, which also shows that a failed start doesn't block a later
    // one.
    outcome.reset();
    Start({});
    EXPECT_EQ(outcome, "complete");
}

// Starting the processor and binding it in Services are separate steps, and the manager looks at
// the second. "meanwhile" is sent after a complete start but before the binding, so it is cached
// with the other two.
TEST_F(AnalyticsProcessorTest, EventsCachedBeforeTheProcessorStartedReachTheBackEndsInOrderAfterIt) {
    AnalyticsManager manager;
    manager.SendEvent("early", std::nullopt);
    manager.SendEvent(Engine::TypeRegistry::Require<SecondService>(), "early_second", std::nullopt);
    Start({firstService, secondService});
    ASSERT_EQ(outcome, "complete");
    manager.SendEvent("meanwhile", std::nullopt);
    EXPECT_THAT(firstService->calls, ElementsAre("SetDeviceId " + DeviceId(), "Initialize"))
        << "the manager caches until the processor is bound";

    Bind<IAnalyticsProcessor>(processor);
    // This send triggers the replay: early, early_second and meanwhile, then late. The first
    // back-end sees three of the four events because early_second is addressed to the second type.
    manager.SendEvent("late", std::nullopt);

    EXPECT_THAT(firstService->calls, ElementsAre("SetDeviceId " + DeviceId(), "Initialize", "SendEvent early",
                                                 "SendEvent meanwhile", "SendEvent late"));
    EXPECT_THAT(secondService->calls,
                ElementsAre("SetDeviceId " + DeviceId(), "Initialize", "SendEvent early",
                            "SendEvent early_second", "SendEvent meanwhile", "SendEvent late"));
}

}  // namespace AnalyticsTest
