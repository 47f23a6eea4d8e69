#pragma once

#include <memory>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/initialization/InitializationStatus.h"
#include "framework/ioc/IServiceContainer.h"

// A worked example of the start-up queue: three services of different kinds added as A, B, C and
// started by their queue order as C, B, A, a mock of A, and a scene object that runs the queue and then
// uses the services. Its log lines go through the framework's log facade.
namespace Modules::General::InitializationQueue::Sample {

using ErrorCallback =
    Engine::Action<std::shared_ptr<IInitializableService>, ServicesInitialization::InitializationStatus>;

class IServiceA : public virtual Engine::Object {
public:
    virtual void Test() = 0;
};

class IServiceB : public virtual Engine::Object {
public:
    virtual void Test() = 0;
};

class IServiceC : public virtual Engine::Object {
public:
    [[nodiscard]] virtual std::string ObjectName() const = 0;
};

class ServiceA : public IInitializableService, public IServiceA {
public:
    ServiceA();
    void InitializeService(Tessel::Ioc::IServiceContainer& container, Engine::Action<> onComplete,
                           ErrorCallback onErrorCallback) override;
    void Test() override;
};

class ServiceAMock : public IInitializableService, public IServiceA {
public:
    void InitializeService(Tessel::Ioc::IServiceContainer& container, Engine::Action<> onComplete,
                           ErrorCallback onErrorCallback) override;
    void Test() override;
};

class ServiceB : public IInitializableService, public IServiceB {
public:
    ServiceB();
    void InitializeService(Tessel::Ioc::IServiceContainer& container, Engine::Action<> onComplete,
                           ErrorCallback onErrorCallback) override;
    void Test() override;
};

// Made by the queue from a template copy.
class ServiceC : public Engine::Behaviour, public IInitializableService, public IServiceC {
public:
    void InitializeService(Tessel::Ioc::IServiceContainer& container, Engine::Action<> onComplete,
                           ErrorCallback onErrorCallback) override;
    [[nodiscard]] std::string ObjectName() const override;
};

// Queues A, B and C when its object is created and uses them once the queue completed.
class TestInitializationQueue : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> serviceCTemplate;

    void OnInitError(std::shared_ptr<Engine::Object> service, ServicesInitialization::InitializationStatus status);
    // Calls Test on the bound A and B and writes the bound C's object name.
    void OnInitComplete();

protected:
    void Awake() override;
};

}  // namespace Modules::General::InitializationQueue::Sample
