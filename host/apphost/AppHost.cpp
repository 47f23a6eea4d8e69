/*
 * Keeps one shared host pointer in a function-local static that every method reaches through Slot.
 * Attaching and detaching compare pointers, so only the very same host object counts as attached.
 */
#include "host/apphost/AppHost.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "host/apphost/CommonAppHostBuilder.h"
#include "host/storage/StorageServicePlugin.h"

namespace Modules::Tessel {

namespace {

std::shared_ptr<IAppHost>& Slot() {
    static std::shared_ptr<IAppHost> instance;
    return instance;
}

}  // namespace

std::shared_ptr<IAppHost> AppHost::Instance() {
    return Slot();
}

void AppHost::SetInstance(std::shared_ptr<IAppHost> appHost) {
    Slot() = std::move(appHost);
}

void AppHost::AttachAppHost(const std::shared_ptr<IAppHost>& appHost) {
    if (appHost == Slot()) {
        return;
    }
    // Passing null gets past this check and empties the slot; replacing one host by another needs
    // a detach first.
    if (appHost != nullptr && Slot() != nullptr) {
        throw Engine::InvalidOperationException("Another application host is already active.");
    }
    Slot() = appHost;
}

void AppHost::DetachAppHost(const std::shared_ptr<IAppHost>& appHost) {
    // With an empty slot, a null argument matches too and returns without the warning.
    if (appHost == Slot()) {
        Slot().reset();
        return;
    }
    Engine::Log::Warning("Failed to detach application host because it is not attached.");
}

std::shared_ptr<CommonAppHostBuilder> AppHost::CreateDefault() {
    auto builder = std::make_shared<CommonAppHostBuilder>();
    StorageServicePluginExtension::AddStorageService(*builder);
    return builder;
}

void AppHost::Reset() {
    Slot().reset();
}

}  // namespace Modules::Tessel
