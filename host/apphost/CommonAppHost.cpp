/*
 * Starts the host and guards its lifecycle with two flags, isLaunched and isPaused. RunAsync
 * attaches the host, creates a scene object whose behaviour forwards engine callbacks, runs the
 * plugins and launches. From then on each Process method checks the flags, updates them and calls
 * both the dispatcher's handlers and the host's own event. Calls that come before the launch, or
 * that repeat the current state, do nothing.
 */
#include "host/apphost/CommonAppHost.h"

#include <exception>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/TaskAwait.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "framework/ioc/ServiceDescriptorExtensions.h"
#include "framework/ioc/ServiceProviderExtension.h"
#include "host/apphost/AppHost.h"
#include "host/storage/IStorageService.h"

namespace Modules::Tessel {

void CommonAppHostBehaviour::Update() {
    if (const auto host = appHost.lock()) {
        host->ProcessUpdate();
    }
}

void CommonAppHostBehaviour::OnApplicationPause(bool paused) {
    if (const auto host = appHost.lock()) {
        if (paused) {
            host->ProcessAppPause();
        } else {
            host->ProcessAppResume();
        }
    }
}

void CommonAppHostBehaviour::OnDestroy() {
    // Finds no host once Abandon has cleared the pointer, so removing the object of a failed start
    // does not run a quit.
    if (const auto host = appHost.lock()) {
        host->ProcessAppQuit();
    }
}

CommonAppHost::CommonAppHost(std::shared_ptr<Ioc::IServiceContainer> serviceContainer,
                             std::shared_ptr<Ioc::IEventAggregator> eventAggregator,
                             std::shared_ptr<Tessel::AppLifecycleDispatcher> appLifecycleDispatcher,
                             std::shared_ptr<AppHostPluginsHub> plugins)
    : appLifecycleDispatcher(std::move(appLifecycleDispatcher)),
      plugins(std::move(plugins)),
      serviceContainer(std::move(serviceContainer)),
      eventAggregator(std::move(eventAggregator)) {}

CommonAppHost::~CommonAppHost() = default;

void CommonAppHost::RegisterInContainer() {
    // The container answers with this host for as long as it lives. It does not keep the host alive: the
    // host owns the container, and a strong reference back would keep both forever.
    const std::weak_ptr<CommonAppHost> weak = Self();
    // The factory locks the weak pointer on each call, so it yields null once the host is gone.
    Ioc::ServiceDescriptorExtensions::AddTransientService<CommonAppHost, IAppHost>(
        *serviceContainer,
        Ioc::ServiceDescriptor<CommonAppHost>::Factory([weak](Ioc::IServiceProvider&) { return weak.lock(); }),
        Ioc::ServiceBindingOptions::Exclusive);
}

// The cast must be dynamic, because IAppHost is a virtual base and a static downcast from it is
// not allowed. The host must already be owned by a shared_ptr, which is why Create registers it
// after construction and not in the constructor.
std::shared_ptr<CommonAppHost> CommonAppHost::Self() {
    return std::dynamic_pointer_cast<CommonAppHost>(shared_from_this());
}

// Looked up on first use and then cached, so the service may be registered after the host is
// built. A container that is not also an IServiceProvider makes the reference cast throw
// std::bad_cast.
std::shared_ptr<Storage::IStorageService> CommonAppHost::StorageService() {
    if (storageService == nullptr) {
        storageService = Ioc::ServiceProviderExtension::GetRequiredService<Storage::IStorageService>(
            dynamic_cast<Ioc::IServiceProvider&>(*serviceContainer));
    }
    return storageService;
}

void CommonAppHost::Abandon() {
    const std::shared_ptr<CommonAppHost> self = Self();
    // A host that is no longer the attached one must not be detached again.
    if (AppHost::Instance() == self) {
        AppHost::DetachAppHost(self);
    }
    if (appHostBehaviour) {
        // Cleared before Destroy: a launch that failed midway has already set isLaunched, and
        // OnDestroy would otherwise reach ProcessAppQuit.
        appHostBehaviour->appHost.reset();
        Engine::Destroy(appHostBehaviour->gameObject());
    }
    appHostBehaviour = {};
}

Engine::Task<void> CommonAppHost::RunAsync() {
    // Held in the coroutine so that the host outlives every await below, even if the caller drops
    // its own pointer.
    const std::shared_ptr<CommonAppHost> self = Self();
    // Another active host fails the start here, before anything of this one is set up.
    AppHost::AttachAppHost(self);
    try {
        const Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create("TesselAppHost");
        appHostBehaviour = object->AddComponent<CommonAppHostBehaviour>();
        appHostBehaviour->appHost = self;
        // Losing this object in a scene change would call OnDestroy and so quit the host.
        Engine::DontDestroyOnLoad(object);

        co_await RunAsyncImpl();
        // A layer is finished before the next one starts. With A and B in the first layer and C in
        // the second, the order is: configure A, configure B, run A, run B, configure C, run C.
        for (const auto& chunk : plugins->Chunks()) {
            // A copy: a plugin may not change the hub during the start, but the walk stays safe if one does.
            const PluginList layer = chunk->Plugins();
            for (const auto& plugin : layer) {
                co_await plugin->ConfigureAsync(*this);
            }
            for (const auto& plugin : layer) {
                co_await plugin->RunAsync(*this);
            }
        }
        // Inside the try, so an error from a launch or first resume handler also abandons the
        // start.
        ProcessAppLaunch();
    } catch (...) {
        Abandon();
        throw;
    }
}

void CommonAppHost::ProcessAppLaunch() {
    if (isLaunched) {
        return;
    }
    // Set before the handlers run, so a nested launch call returns at once and the resume below
    // passes its own check. That first resume goes through because isPaused starts out true.
    isLaunched = true;
    appLifecycleDispatcher->EnumerateForward([](IAppLifecycleHandler& handler) { handler.OnAppLaunch(); });
    OnAppLaunch();
    ProcessAppResume();
}

void CommonAppHost::ProcessAppResume() {
    if (!isLaunched || !isPaused) {
        return;
    }
    isPaused = false;
    appLifecycleDispatcher->EnumerateForward([](IAppLifecycleHandler& handler) { handler.OnAppResume(); });
    OnAppResume();
}

// Mirrors the resume: there the handlers come before the host's event, here the event comes first
// and the handlers follow in backward order.
void CommonAppHost::ProcessAppPause() {
    if (!isLaunched || isPaused) {
        return;
    }
    isPaused = true;
    OnAppPause();
    appLifecycleDispatcher->EnumerateBackward([](IAppLifecycleHandler& handler) { handler.OnAppPause(); });
}

void CommonAppHost::ProcessAppQuit() {
    if (!isLaunched) {
        return;
    }
    // Detaching may release the last outside owner; this reference keeps the host valid to the end
    // of the method.
    const std::shared_ptr<CommonAppHost> self = Self();
    std::vector<std::exception_ptr> exceptions;
    // The pause that begins the quit: a failing save must not keep the other handlers from their quit.
    if (!isPaused) {
        isPaused = true;
        try {
            OnAppPause();
        } catch (...) {
            exceptions.push_back(std::current_exception());
        }
        appLifecycleDispatcher->EnumerateBackwardSafely([](IAppLifecycleHandler& handler) { handler.OnAppPause(); },
                                                        exceptions);
    }
    try {
        OnAppQuit();
    } catch (...) {
        exceptions.push_back(std::current_exception());
    }
    appLifecycleDispatcher->EnumerateBackwardSafely([](IAppLifecycleHandler& handler) { handler.OnAppQuit(); },
                                                    exceptions);
    // Cleared and detached before the throw, so a quit with errors still counts as done and a
    // later OnDestroy does not repeat it.
    isLaunched = false;
    AppHost::DetachAppHost(self);
    if (!exceptions.empty()) {
        throw Engine::AggregateException(std::move(exceptions));
    }
}

// Not a coroutine: an error thrown by either Java call leaves directly, inside the try of
// RunAsync, and abandons the start.
Engine::Task<void> CommonAppHostAndroid::RunAsyncImpl() {
    appHostClass = Sdk::Java::VirtualMachine::FindClass(AppHostClassName);
    appHostClass->CallStatic<void>("run");
    return Engine::Task<void>::FromResult();
}

}  // namespace Modules::Tessel
