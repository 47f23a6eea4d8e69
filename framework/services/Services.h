#pragma once

#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "framework/contracts/IAbTestService.h"
#include "framework/contracts/IAdvertisingManager.h"
#include "framework/contracts/IAdvertisingManagerSettings.h"
#include "framework/contracts/IAnalyticsManager.h"
#include "framework/contracts/IAnalyticsManagerSettings.h"
#include "framework/contracts/IAnalyticsProcessor.h"
#include "framework/contracts/IAtTrackingManager.h"
#include "framework/contracts/IEventsSamplingService.h"
#include "framework/contracts/IPrivacyManager.h"
#include "framework/contracts/ISoundManager.h"
#include "framework/contracts/IStatisticsManager.h"
#include "framework/contracts/ISystemPopupService.h"
#include "framework/ioc/EngineFluentDescriptor.h"
#include "framework/ioc/FluentInterfaces.h"
#include "framework/ioc/ServiceContainer.h"
#include "framework/ioc/ServiceFluentDescriptor.h"
#include "framework/ioc/ServiceFluentDescriptorExtensions.h"
#include "framework/ioc/ServiceProviderExtension.h"

namespace Modules::General {

// The process-wide service registry: one container, made on first use and replaced only by Reset, with
// shortcuts to register into it and to find the framework's services. Needs the framework's types
// registered (RegisterFrameworkTypes) before its first use.
class Services {
public:
    static Tessel::Ioc::IServiceContainer& Container();

    // The last service bound to T when it is a T, else none. A singleton already built is found without
    // taking any lock.
    template <class T>
    static std::shared_ptr<T> GetService() {
        Tessel::Ioc::ServiceContainer& container = TheContainer();
        if (auto found = container.Resolved().FindAs<T>(Engine::TypeRegistry::Require<T>())) {
            return found;
        }
        return Tessel::Ioc::ServiceProviderExtension::GetService<T>(container);
    }
    // As GetService; none is InvalidOperationException "There is no service of type '{0}'.".
    template <class T>
    static std::shared_ptr<T> GetRequiredService() {
        return Tessel::Ioc::ServiceProviderExtension::GetRequiredService<T>(TheContainer());
    }

    // A descriptor of TService bound to TInterface, not yet registered.
    template <class TInterface, class TService>
    static Tessel::Ioc::ServiceFluentDescriptor<TService> CreateService() {
        auto descriptor =
            Tessel::Ioc::ServiceFluentDescriptorExtensions::CreateService<TService>(Container());
        descriptor.template BindTo<TInterface>(Tessel::Ioc::ServiceBindingOptions::None);
        return descriptor;
    }
    template <class TInterface, class TService>
    static Tessel::Ioc::ServiceFluentDescriptor<TService> CreateService(std::shared_ptr<TService> instance) {
        auto descriptor = CreateService<TInterface, TService>();
        descriptor.SetImplementationInstance(std::move(instance));
        return descriptor;
    }
    // None, and nothing else, when the object is not a TService.
    template <class TInterface, class TService>
    static std::optional<Tessel::Ioc::ServiceFluentDescriptor<TService>> CreateService(
        const std::shared_ptr<Engine::Object>& instance) {
        auto typed = std::dynamic_pointer_cast<TService>(instance);
        if (typed == nullptr) {
            return std::nullopt;
        }
        return CreateService<TInterface, TService>(std::move(typed));
    }

    // Registers TService under TInterface at once; the container builds it on first lookup.
    template <class TInterface, class TService>
    static void CreateServiceSingleton() {
        CreateService<TInterface, TService>().AsSingleton();
    }
    template <class TInterface, class TService>
    static void CreateServiceSingleton(std::shared_ptr<TService> instance) {
        CreateService<TInterface, TService>(std::move(instance)).AsSingleton();
    }
    // Does nothing when the object is not a TService.
    template <class TInterface, class TService>
    static void CreateServiceSingleton(const std::shared_ptr<Engine::Object>& instance) {
        if (auto descriptor = CreateService<TInterface, TService>(instance)) {
            descriptor->AsSingleton();
        }
    }
    template <class TInterface, class TService>
    static void CreateServiceScoped() {
        CreateService<TInterface, TService>().AsScoped();
    }

    // An engine-object descriptor over the container, not yet registered.
    template <class T>
    static Tessel::Ioc::EngineFluentDescriptor<T> CreateEngineService() {
        return Tessel::Ioc::EngineFluentDescriptorExtensions::CreateEngineService<T>(Container());
    }
    // An engine-object descriptor whose service is the instance itself, bound to TInterface; not yet
    // registered.
    template <class TInterface, class TService>
    static Tessel::Ioc::EngineFluentDescriptor<TService> CreateEngineService(
        std::shared_ptr<TService> instance) {
        auto descriptor = CreateEngineService<TService>();
        descriptor.template BindTo<TInterface>(Tessel::Ioc::ServiceBindingOptions::None);
        descriptor.SetInstantiateOnDemand(false);
        descriptor.SetImplementationInstance(std::move(instance));
        descriptor.SetUseInstance();
        return descriptor;
    }

    // The framework's services. Each keeps the first service it finds until Reset; until then every read
    // asks the container again.
    static std::shared_ptr<Abstraction::IAdvertisingManager> AdvertisingManager();
    static std::shared_ptr<Abstraction::ISoundManager> SoundManager();
    static std::shared_ptr<Abstraction::IAbTestService> AbTestService();
    static std::shared_ptr<Abstraction::IAdvertisingManagerSettings> AdvertisingManagerSettings();
    static std::shared_ptr<Abstraction::IStatisticsManager> StatisticsManager();
    static std::shared_ptr<Abstraction::IAtTrackingManager> AtTrackingManager();
    static std::shared_ptr<Abstraction::IAnalyticsManager> AnalyticsManager();
    static std::shared_ptr<Abstraction::IAnalyticsProcessor> AnalyticsProcessor();
    static std::shared_ptr<Abstraction::IAnalyticsManagerSettings> AnalyticsManagerSettings();
    static std::shared_ptr<Abstraction::IPrivacyManager> PrivacyManager();
    static std::shared_ptr<Abstraction::ISystemPopupService> SystemPopupService();
    static std::shared_ptr<Abstraction::IEventsSamplingService> EventsSamplingService();

    // Forgets every registration and the service each accessor found: a new, empty container takes the
    // old one's place, and the old one's services are released after it. Part of ResetFrameworkState.
    static void Reset();

private:
    struct State;
    static State& TheState();
    static Tessel::Ioc::ServiceContainer& TheContainer();
};

}  // namespace Modules::General
