/*
 * Runs a short start-up queue and checks that the remote availability switch either lets it go on
 * or stops it. RunQueue registers an optional A/B-test service in a new container, then queues the
 * popup service, the switch and a fake ad manager. The result is read from four places: the
 * Outcome, the Started() list, the captured log lines and the Java calls that show popups. Only an
 * explicit false denies the application; a missing service or missing data counts as allowed. The
 * last test leaves the queue aside and covers the stored list of required A/B data classes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "framework/activity/SystemPopupService.h"
#include "framework/activity/ZqSystemPopupManager.h"
#include "framework/contracts/IAbTestService.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/initialization/InitQueueServiceAttribute.h"
#include "framework/initialization/InitializationQueue.h"
#include "framework/ioc/ServiceContainer.h"
#include "framework/ioc/ServiceFluentDescriptorExtensions.h"
#include "framework/remote/RemoteAvailabilityAbTestData.h"
#include "framework/remote/RemoteAvailabilityService.h"
#include "framework/remote/RequiredAbDataStorage.h"
#include "framework/services/Services.h"
#include "sdk/java/VirtualMachine.h"
#include "tests/framework/StartupTestSupport.h"

namespace RemoteTest {

using Engine::LogLevel;
using Engine::TypeRegistry;
using Modules::General::RemoteAvailabilityService;
using Modules::General::RequiredAbDataStorage;
using Modules::General::Services;
using Modules::General::SystemPopupService;
using Modules::General::ZqSystemPopupManager;
using Modules::General::Abstraction::IAbTestService;
using Modules::General::Abstraction::ISystemPopupService;
using Modules::General::Abstraction::RemoteAvailabilityAbTestData;
using Modules::General::InitializationQueue::IInitializableService;
using Modules::General::InitializationQueue::InitializationQueue;
using Modules::General::InitializationQueue::InitQueueServiceAttribute;
using Modules::General::ServicesInitialization::InitializationStatus;
using Modules::Tessel::Ioc::IServiceContainer;
using Modules::Tessel::Ioc::ServiceBindingOptions;
using Modules::Tessel::Ioc::ServiceContainer;
using Modules::Tessel::Ioc::ServiceFluentDescriptorExtensions;
using Sdk::Java::VirtualMachine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An A/B-test service whose only A/B data is the availability switch, when it has one.
class FakeAbTestService : public virtual IAbTestService {
public:
    bool IsReady() const override { return true; }
    // Without a switch the list still has one entry, a null pointer.
    std::vector<std::shared_ptr<Engine::Object>> TestsData() const override { return {data}; }
    void SetTestsData(std::vector<std::shared_ptr<Engine::Object>>) override {}
    bool ShouldUseTestUrl() const override { return false; }
    void SetShouldUseTestUrl(bool) override {}
    std::shared_ptr<Engine::Object> RemoteManifestModel() const override { return nullptr; }
    std::string GetDefaultGroupName() const override { return "control"; }
    std::string CurrentGroupName() const override { return "control"; }
    // Gives the switch only to a caller asking for its type or a base of it. With no data set the
    // result is null whichever type is asked for.
    std::shared_ptr<Engine::Object> GetTestData(const Engine::TypeInfo& type) override {
        return type.IsInstanceOfType(data.get()) ? data : nullptr;
    }

    // Null stands for "no availability data", which is a different case from data that says the
    // application is disabled.
    std::shared_ptr<RemoteAvailabilityAbTestData> data;
};

// The queue makes the ad manager from its type, so a test has no instance to inspect. This shared
// list records the start instead, and it keeps its entries until someone clears it.
std::vector<std::string>& Started() {
    static std::vector<std::string> started;
    return started;
}

// Stands for the ad manager, the service the start-up queue reaches after the switch.
class FakeAdManagerService : public virtual IInitializableService {
public:
    void InitializeService(
        IServiceContainer&, Engine::Action<> onCompleteCallback,
        Engine::Action<std::shared_ptr<IInitializableService>, InitializationStatus>) override {
        Started().push_back("ad manager");
        // Completes at once, which lets the queue finish. The unnamed last parameter, the error
        // callback, is not used.
        onCompleteCallback();
    }
};

// Builds one of three states: no value leaves the data null, while true or false creates data
// holding that flag.
std::shared_ptr<FakeAbTestService> AbTestService(std::optional<bool> isApplicationEnabled) {
    auto service = std::make_shared<FakeAbTestService>();
    if (isApplicationEnabled) {
        service->data = std::make_shared<RemoteAvailabilityAbTestData>();
        service->data->SetIsApplicationEnabled(*isApplicationEnabled);
    }
    return service;
}

// How one run of the start-up queue ended.
struct Outcome {
    // Stays false unless the queue reports completion, so a queue that stopped midway shows up
    // here.
    bool completed = false;
    // One entry per reported error: the service's class name, a space and the status number.
    std::vector<std::string> errors;
};

class RemoteAvailability : public StartupTest::StartupFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, and the two fakes are then added to the type registry.
        StartupFixture::SetUp();
        TypeRegistry::Register<FakeAbTestService>("RemoteTest", "FakeAbTestService")
            .Interface<IAbTestService>()
            .Constructor<>();
        // The constructor is registered because RunQueue names this service only by its type and
        // supplies no instance.
        TypeRegistry::Register<FakeAdManagerService>("RemoteTest", "FakeAdManagerService")
            .Interface<IInitializableService>()
            .Constructor<>()
            .Attribute<InitQueueServiceAttribute>(5);
        // The list outlives each test, so entries from an earlier one must be dropped here.
        Started().clear();
    }

    // The popup service the switch finds through Services, for the rest of the test.
    static void PublishPopupService() {
        // Creates the singleton only when none is published, so calling this again keeps the first
        // one.
        if (Services::SystemPopupService() == nullptr) {
            Services::CreateServiceSingleton<ISystemPopupService, SystemPopupService>(
                std::make_shared<SystemPopupService>());
        }
    }

    // The start-up steps around the switch: the popup service, the switch, then the ad manager, over a
    // container that holds the A/B-test service when one is given.
    static Outcome RunQueue(const std::shared_ptr<FakeAbTestService>& abTestService) {
        ServiceContainer container;
        // A null service means no IAbTestService binding at all, which is the "no A/B-test
        // service" case.
        if (abTestService) {
            auto descriptor = ServiceFluentDescriptorExtensions::CreateService(container, abTestService);
            descriptor.BindTo<IAbTestService>(ServiceBindingOptions::None);
            descriptor.AsSingleton();
        }
        // Declared before the queue so that it outlives the queue, whose callbacks hold a
        // reference to it.
        Outcome outcome;
        InitializationQueue queue(container);
        queue.SetOnComplete([&outcome] { outcome.completed = true; })
            .SetOnError([&outcome](std::shared_ptr<Engine::Object> service, InitializationStatus status) {
                // The name comes from the object's run-time type, because the callback receives
                // only a base pointer.
                outcome.errors.push_back(TypeRegistry::Of(service.get())->Name() + " " +
                                         std::to_string(static_cast<int>(status)));
            });
        queue.AddService<SystemPopupService>()
            .AddService<RemoteAvailabilityService>()
            .AddService<FakeAdManagerService>();
        // The outcome is returned straight after this call, so the callbacks must have run by the
        // time Apply() returns. One that ran later would write to a dead variable.
        queue.Apply();
        return outcome;
    }

    // Reads the popups from the recorded Java calls. Each entry is the full argument list as text,
    // so a changed argument or order breaks the comparison.
    static std::vector<std::string> Popups() {
        std::vector<std::string> popups;
        for (const auto& call : VirtualMachine::CallsOf("ZqActivityShowPopup")) {
            popups.push_back(call.arguments);
        }
        return popups;
    }
};

}  // namespace RemoteTest

using namespace RemoteTest;

TEST_F(RemoteAvailability, DeniedWithoutAPopupServiceTheQueueStillStops) {
    // This test needs the popup service to be unpublished; if one were already there, the case
    // would not be tested.
    ASSERT_EQ(Services::SystemPopupService(), nullptr);
    const Outcome outcome = RunQueue(AbTestService(false));
    EXPECT_FALSE(outcome.completed);
    // The denial is reported as an error of the switch with status 2, and the ad manager queued
    // behind it is not started.
    EXPECT_THAT(outcome.errors, ElementsAre("RemoteAvailabilityService 2"));
    EXPECT_THAT(Started(), IsEmpty());
    EXPECT_THAT(Popups(), IsEmpty());
    EXPECT_EQ(Count(LogLevel::Error, "Application is not allowed to run"), 1u);
}

TEST_F(RemoteAvailability, DeniedTheBlockingPopupShowsAndTheAdManagerNeverStarts) {
    PublishPopupService();
    const Outcome outcome = RunQueue(AbTestService(false));
    EXPECT_FALSE(outcome.completed);
    EXPECT_THAT(outcome.errors, ElementsAre("RemoteAvailabilityService 2"));
    EXPECT_THAT(Started(), IsEmpty());
    EXPECT_THAT(Popups(),
                ElementsAre("\"Error\", \"Sorry, this game is unavailable in your country\", false, "
                            "[null, null, null], null, null, null, false"));
    EXPECT_EQ(Count(LogLevel::Error, "Application is not allowed to run"), 1u);
}

TEST_F(RemoteAvailability, AllowedOrUndecidedTheQueueGoesOnToTheAdManager) {
    PublishPopupService();
    const std::vector<std::pair<std::string, std::shared_ptr<FakeAbTestService>>> cases = {
        {"no A/B-test service", nullptr},
        {"enabled", AbTestService(true)},
        {"no availability data", AbTestService(std::nullopt)},
    };
    for (const auto& [name, abTestService] : cases) {
        // Both lists grow from run to run. Without clearing them, the second case would find two
        // ad manager starts and two log lines where one is expected.
        Started().clear();
        lines.clear();
        const Outcome outcome = RunQueue(abTestService);
        EXPECT_TRUE(outcome.completed) << name;
        EXPECT_THAT(outcome.errors, IsEmpty()) << name;
        EXPECT_THAT(Started(), ElementsAre("ad manager")) << name;
        EXPECT_EQ(Count(LogLevel::Info, "Application is allowed to run"), 1u) << name;
    }
    // Checked after the loop, so one expectation covers the three runs: an allowed start shows no
    // popup.
    EXPECT_THAT(Popups(), IsEmpty());
}

TEST_F(RemoteAvailability, TheRequiredDataListNamesEachClassOnceInOrder) {
    auto storage = Engine::ScriptableObject::CreateInstance<RequiredAbDataStorage>();
    EXPECT_THAT(storage->requiredAbDataClasses, IsEmpty());
    const Engine::TypeInfo& availability = TypeRegistry::Require<RemoteAvailabilityAbTestData>();
    const Engine::TypeInfo& abTest = TypeRegistry::Require<FakeAbTestService>();
    storage->AddTestData(availability);
    storage->AddTestData(abTest);
    // The class is already in the list, so this call adds nothing and the first position is kept.
    storage->AddTestData(availability);
    EXPECT_THAT(storage->requiredAbDataClasses,
                ElementsAre(availability.AssemblyQualifiedName(), abTest.AssemblyQualifiedName()));

    // A name that matches no registered type stays in the list and resolves to null, so the
    // results line up with the stored names.
    storage->requiredAbDataClasses.push_back("Gone.Class, Gone");
    EXPECT_THAT(storage->GetAllTestDataTypes(), ElementsAre(&availability, &abTest, nullptr));
    storage->RemoveTestData(availability);
    // Removing a class that is no longer listed is harmless: the other entries keep their order.
    storage->RemoveTestData(availability);
    EXPECT_THAT(storage->GetAllTestDataTypes(), ElementsAre(&abTest, nullptr));
}
