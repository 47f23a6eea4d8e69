/*
 * Walks sample services through the start-up queue and logs each stage. Awake adds the services
 * and both handlers, then applies the queue; each service logs its own start and signals
 * completion from within InitializeService. Once the queue completes, OnInitComplete looks the
 * services up by interface and uses them. None of the services here uses its container or its
 * error callback.
 */
#include "host/misc/InitializationQueueSample.h"

#include "framework/debug/CustomDebug.h"
#include "framework/initialization/InitializationQueue.h"
#include "framework/services/Services.h"

namespace Modules::General::InitializationQueue::Sample {

ServiceA::ServiceA() {
    CustomDebug::Log("ServiceA::ctor");
}

void ServiceA::InitializeService(Tessel::Ioc::IServiceContainer&, Engine::Action<> onComplete, ErrorCallback) {
    CustomDebug::Log("ServiceA:: register");
    onComplete();
}

void ServiceA::Test() {
    CustomDebug::Log("ServiceA::Test");
}

// Logs nothing while starting, unlike the other services; only Test shows that the mock is the one
// in use.
void ServiceAMock::InitializeService(Tessel::Ioc::IServiceContainer&, Engine::Action<> onComplete, ErrorCallback) {
    if (onComplete) {
        onComplete();
    }
}

void ServiceAMock::Test() {
    CustomDebug::Log("ServiceAMock::Test");
}

ServiceB::ServiceB() {
    CustomDebug::Log("ServiceB::ctor");
}

void ServiceB::InitializeService(Tessel::Ioc::IServiceContainer&, Engine::Action<> onComplete, ErrorCallback) {
    CustomDebug::Log("ServiceB:: register");
    onComplete();
}

void ServiceB::Test() {
    CustomDebug::Log("ServiceB::Test");
}

void ServiceC::InitializeService(Tessel::Ioc::IServiceContainer&, Engine::Action<> onComplete, ErrorCallback) {
    // Logged before completion is signalled, so this line precedes whatever the callback sets off.
    CustomDebug::Log("ServiceC::registered");
    if (onComplete) {
        onComplete();
    }
}

// The name comes from the scene object this behaviour is attached to.
std::string ServiceC::ObjectName() const {
    return gameObject().name();
}

// The callbacks are bound to a shared pointer of this exact class, hence the two casts.
void TestInitializationQueue::Awake() {
    auto self = std::static_pointer_cast<TestInitializationQueue>(
        std::dynamic_pointer_cast<Engine::Behaviour>(shared_from_this()));
    // Both handlers are set before Apply, so they are in place even if the queue finishes within
    // that call. The order of the AddService calls is not the start order, which follows the
    // registered values 10, 1 and -1.
    InitializationQueue::Instance()
        .AddService<ServiceA>()
        .AddService<ServiceB>()
        .AddService<ServiceC>(serviceCTemplate)
        .SetOnComplete(Engine::Action<>::BindWeak(self, &TestInitializationQueue::OnInitComplete))
        .SetOnError(InitializationQueue::ErrorCallback::BindWeak(self, &TestInitializationQueue::OnInitError))
        .Apply();
}

void TestInitializationQueue::OnInitError(std::shared_ptr<Engine::Object>, ServicesInitialization::InitializationStatus) {
    CustomDebug::LogError("Initialization queue failed!");
}

// Each lookup is tested, so a service that is not found is skipped, and a missing C logs an empty
// string.
void TestInitializationQueue::OnInitComplete() {
    if (auto a = Services::GetService<IServiceA>()) {
        a->Test();
    }
    if (auto b = Services::GetService<IServiceB>()) {
        b->Test();
    }
    auto c = Services::GetService<IServiceC>();
    CustomDebug::Log(c ? c->ObjectName() : std::string());
}

}  // namespace Modules::General::InitializationQueue::Sample
