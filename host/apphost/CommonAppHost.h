#pragma once

#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "sdk/java/VirtualMachine.h"
#include "host/apphost/IAppHost.h"

namespace Modules::Tessel {

class CommonAppHost;

// Drives the host from the engine's calls on its scene object: pause and resume, every frame, and the
// object's destruction at the end of the app.
class CommonAppHostBehaviour : public Engine::Behaviour {
public:
    std::weak_ptr<CommonAppHost> appHost;

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
};

// The host: starts its plugins layer by layer, then turns the app's launch, pauses, resumes and end into
// ordered calls on the lifecycle handlers (forward on the way up, backward on the way down).
class CommonAppHost : public virtual IAppHost {
public:
    ~CommonAppHost() override;

    std::shared_ptr<Ioc::IServiceContainer> ServiceContainer() const override { return serviceContainer; }
    std::shared_ptr<Ioc::IEventAggregator> EventAggregator() const override { return eventAggregator; }
    std::shared_ptr<IAppLifecycleDispatcher> AppLifecycleDispatcher() const override { return appLifecycleDispatcher; }
    std::shared_ptr<Storage::IStorageService> StorageService() override;
    // Attaches the host, makes its scene object, runs the platform step, configures and runs the plugins
    // (every plugin of a layer configured before any of them runs), then launches. Every error faults the
    // task; a start that failed detaches the host and removes its scene object, so a later host can start.
    Engine::Task<void> RunAsync() override;

    Engine::Event<> AppLaunch;
    Engine::Event<> AppResume;
    Engine::Event<> AppPause;
    Engine::Event<> AppQuit;

    bool IsLaunched() const { return isLaunched; }
    bool IsPaused() const { return isPaused; }

    void ProcessAppLaunch();
    void ProcessAppResume();
    void ProcessAppPause();
    // Pauses a running app, raises AppQuit and calls every handler's OnAppQuit; every error on the way,
    // the pause's included, is collected and none stops the quit. Then the host is detached and, when
    // anything failed, one AggregateException carries the errors in the order they came.
    void ProcessAppQuit();
    void ProcessUpdate() {}

    // Makes a host and registers it in its container as the exclusive IAppHost.
    template <class THost>
    static std::shared_ptr<THost> Create(std::shared_ptr<Ioc::IServiceContainer> serviceContainer,
                                         std::shared_ptr<Ioc::IEventAggregator> eventAggregator,
                                         std::shared_ptr<Tessel::AppLifecycleDispatcher> appLifecycleDispatcher,
                                         std::shared_ptr<AppHostPluginsHub> plugins) {
        auto host = std::shared_ptr<THost>(new THost(std::move(serviceContainer), std::move(eventAggregator),
                                                     std::move(appLifecycleDispatcher), std::move(plugins)));
        host->RegisterInContainer();
        return host;
    }

protected:
    CommonAppHost(std::shared_ptr<Ioc::IServiceContainer> serviceContainer,
                  std::shared_ptr<Ioc::IEventAggregator> eventAggregator,
                  std::shared_ptr<Tessel::AppLifecycleDispatcher> appLifecycleDispatcher,
                  std::shared_ptr<AppHostPluginsHub> plugins);

    // The platform's run step.
    virtual Engine::Task<void> RunAsyncImpl() = 0;
    virtual void OnAppLaunch() { AppLaunch.Invoke(); }
    virtual void OnAppResume() { AppResume.Invoke(); }
    virtual void OnAppPause() { AppPause.Invoke(); }
    virtual void OnAppQuit() { AppQuit.Invoke(); }

private:
    void RegisterInContainer();
    std::shared_ptr<CommonAppHost> Self();
    void Abandon();

    Engine::Ref<CommonAppHostBehaviour> appHostBehaviour;
    std::shared_ptr<Tessel::AppLifecycleDispatcher> appLifecycleDispatcher;
    std::shared_ptr<AppHostPluginsHub> plugins;
    std::shared_ptr<Storage::IStorageService> storageService;
    bool isLaunched = false;
    bool isPaused = true;
    std::shared_ptr<Ioc::IServiceContainer> serviceContainer;
    std::shared_ptr<Ioc::IEventAggregator> eventAggregator;
};

// The host on Android: its run step calls the Java side's "run" once.
class CommonAppHostAndroid final : public CommonAppHost {
public:
    static constexpr const char* AppHostClassName = "org.tessel.foundation.apphost.AppHost";

protected:
    using CommonAppHost::CommonAppHost;
    friend class CommonAppHost;
    Engine::Task<void> RunAsyncImpl() override;

private:
    std::optional<Sdk::Java::JavaClass> appHostClass;
};

// A host with an empty run step, for platforms without the Java side.
class CommonAppHostDummy final : public CommonAppHost {
protected:
    using CommonAppHost::CommonAppHost;
    friend class CommonAppHost;
    Engine::Task<void> RunAsyncImpl() override { return Engine::Task<void>::FromResult(); }
};

}  // namespace Modules::Tessel
