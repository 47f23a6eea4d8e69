/*
 * Runs the initialization queue sample from start to finish and checks what it logs. A sink set
 * before each test collects debug lines in a vector, and the queue tests filter it for the
 * messages they care about, so other output cannot disturb the order checks. One test lets the
 * sample component start its own queue, the next builds a queue by hand with a mock for one
 * service, and the last covers platform helpers: the country code, the version check and the
 * addresses that may be opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "framework/debug/CustomDebug.h"
#include "framework/initialization/InitializationQueue.h"
#include "framework/ioc/ServiceContainer.h"
#include "framework/ioc/ServiceProviderExtension.h"
#include "framework/services/Services.h"
#include "host/misc/InitializationQueueSample.h"
#include "host/misc/PlatformUtilities.h"
#include "sdk/java/VirtualMachine.h"
#include "tests/host/HostTestSupport.h"

namespace SampleTest {

using namespace Modules::General::InitializationQueue::Sample;
using Modules::General::CustomDebug;
using Modules::General::InitializationQueue::InitializationQueue;

class StartupSample : public HostTest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        CustomDebug::SetSink([this](Engine::LogLevel level, std::string_view text, const Engine::Object*) {
            // Errors get a prefix, so a test can tell a failure from a plain line with the same
            // text.
            lines.push_back((level == Engine::LogLevel::Error ? "error: " : "") + std::string(text));
        });
    }

    // The captured lines among `wanted`, in the order they were written.
    [[nodiscard]] std::vector<std::string> Only(const std::vector<std::string>& wanted) const {
        // Repeated lines are kept, so a message logged twice makes an exact comparison fail.
        std::vector<std::string> found;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(found), [&](const std::string& line) {
            return std::find(wanted.begin(), wanted.end(), line) != wanted.end();
        });
        return found;
    }

    // ServiceC is a component and needs an object to sit on, while the other services are added by
    // type alone.
    static Engine::Ref<Engine::GameObject> ServiceCTemplate() {
        Engine::Ref<Engine::GameObject> templ = Engine::GameObject::Create("ServiceCObject");
        templ->AddComponent<ServiceC>();
        return templ;
    }

    std::vector<std::string> lines;
};

TEST_F(StartupSample, ServicesAddedAsABCStartAsCBAAndAreUsedOnceBound) {
    Engine::Ref<Engine::GameObject> runner = Engine::GameObject::CreateForLoad("Runner");
    Engine::Ref<TestInitializationQueue> sample = runner->AddComponent<TestInitializationQueue>();
    // Has to be assigned before AwakeLoaded sets the sample going, as the queue takes ServiceC
    // from this template.
    sample->serviceCTemplate = ServiceCTemplate();
    Engine::SceneRuntime::AwakeLoaded({runner});

    // Registration runs C, B, A, and the two Test lines follow only when all three are registered.
    // Equality checks both presence and order.
    EXPECT_EQ(Only({"ServiceC::registered", "ServiceB:: register", "ServiceA:: register", "ServiceA::Test",
                    "ServiceB::Test"}),
              (std::vector<std::string>{"ServiceC::registered", "ServiceB:: register", "ServiceA:: register",
                                        "ServiceA::Test", "ServiceB::Test"}));
    auto c = Modules::General::Services::GetService<IServiceC>();
    ASSERT_TRUE(c);
    // The last line written is ServiceC's object name, so nothing may log after the sample has
    // used that service.
    EXPECT_EQ(lines.back(), c->ObjectName());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "error: Initialization queue failed!"), 0);
}

TEST_F(StartupSample, TheMockTakesAsPlaceOnTheSameCompletionPath) {
    // A container of its own, so that the process's services stay as the sample left them.
    auto container = std::make_shared<Modules::Tessel::Ioc::ServiceContainer>();
    InitializationQueue queue(*container);
    Engine::Ref<Engine::GameObject> runner = Engine::GameObject::Create("Runner");
    runner->SetActive(false);  // the sample's own queue does not run
    // Made only to lend its OnInitError to the queue built below.
    Engine::Ref<TestInitializationQueue> sample = runner->AddComponent<TestInitializationQueue>();
    queue.AddService<ServiceAMock>()
        .AddService<ServiceB>()
        .AddService<ServiceC>(ServiceCTemplate())
        .SetOnComplete([&] {
            using Modules::Tessel::Ioc::ServiceProviderExtension;
            // Looked up by interface in the local container, so the mock answers for IServiceA
            // although it was added by its own class.
            ServiceProviderExtension::GetService<IServiceA>(*container)->Test();
            ServiceProviderExtension::GetService<IServiceB>(*container)->Test();
        })
        .SetOnError([&](std::shared_ptr<Engine::Object> service, auto status) { sample->OnInitError(service, status); })
        .Apply();
    // No frame runs between Apply and this check, so the queue has to finish within that call. The
    // real ServiceA's lines are wanted but not expected: if it ran beside the mock, the comparison
    // would fail.
    EXPECT_EQ(Only({"ServiceC::registered", "ServiceB:: register", "ServiceA:: register", "ServiceAMock::Test",
                    "ServiceA::Test", "ServiceB::Test"}),
              (std::vector<std::string>{"ServiceC::registered", "ServiceB:: register", "ServiceAMock::Test",
                                        "ServiceB::Test"}));
    // Calls the handler directly, since the queue above is expected to succeed.
    sample->OnInitError(nullptr, Modules::General::ServicesInitialization::InitializationStatus::Failed);
    EXPECT_EQ(lines.back(), "error: Initialization queue failed!");
}

TEST_F(StartupSample, UtilitiesKeepTheirFixedAnswersAndOpenOnlyWebAndStoreAddresses) {
    EXPECT_EQ(Modules::General::ZqCountryCodeRegister::LocalPlayerCountryCode(), "BY");

    Sdk::Java::VirtualMachine::Reset();
    const std::string activity = "com.vellumkit.ZqActivity.ZqActivity";
    // The answer is turned round by the comparator: needing an update means that the version is
    // not the latest.
    Sdk::Java::VirtualMachine::Script(activity, "ZqActivityIsNeedToUpdate", Sdk::Java::Answer::Returns(true));
    EXPECT_FALSE(Modules::General::ZqApplicationVersionComparator::IsCurrentGameVersionLatest());
    Sdk::Java::VirtualMachine::Script(activity, "ZqActivityIsNeedToUpdate", Sdk::Java::Answer::Returns(false));
    EXPECT_TRUE(Modules::General::ZqApplicationVersionComparator::IsCurrentGameVersionLatest());
    Sdk::Java::VirtualMachine::Reset();

    Engine::Application::Reset();
    Engine::LogCapture log;
    // The second address shows that the scheme is matched whatever its case.
    const std::vector<std::string> opened = {"https://example.com/help", "HTTP://example.com",
                                             "market://details?id=com.example.creamline"};
    // These fail for different reasons: a scheme that is not accepted, no scheme at all, a single
    // slash, or nothing after the slashes.
    const std::vector<std::string> refused = {"javascript:alert(1)", "file:///etc/passwd", "intent://scan#Intent;end",
                                              "example.com", "http:/nohost", "amzn://apps/android?p=x", "", "https://"};
    for (const auto& url : opened) {
        Modules::General::ZqApplicationWebViewController::ShowUrlInApplication(url, "Title");
    }
    for (const auto& url : refused) {
        Modules::General::ZqApplicationWebViewController::ShowUrlInApplication(url, "Title");
    }
    // Equality shows that accepted addresses pass unchanged and in order, and that no refused one
    // got through. Each refusal leaves exactly one warning.
    EXPECT_EQ(Engine::Application::openedURLs(), opened);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), refused.size());
    EXPECT_FALSE(log.Contains("passwd"));  // refusals name the scheme, not the address
}

}  // namespace SampleTest
