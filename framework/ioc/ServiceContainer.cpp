/*
 * Checks the options, creates an engine from them and forwards each container call to it. The
 * engine holds the registrations and the table of resolved services, so the container itself keeps
 * just two pointers to that state.
 */
#include "framework/ioc/ServiceContainer.h"

#include "engine/core/Exceptions.h"
#include "framework/ioc/ServiceProviderEngine.h"

namespace Modules::Tessel::Ioc {
namespace {

std::shared_ptr<ServiceContainerOptions> Checked(std::shared_ptr<ServiceContainerOptions> options) {
    if (options == nullptr) {
        options = ServiceContainerOptions::Default();
    }
    // Defaults pass through this check too, since their shared instance can be changed by any
    // caller.
    if (options->Mode() != ServiceContainerMode::RuntimeMultiThread) {
        throw Engine::NotSupportedException("Mode");
    }
    return options;
}

}  // namespace

// The engine member is declared before resolved_ and so is initialized first; swapping them would
// read an empty pointer.
ServiceContainer::ServiceContainer(std::shared_ptr<ServiceContainerOptions> options)
    : engine(ServiceProviderEngine::Create(Checked(std::move(options)))), resolved_(&engine->Resolved()) {}

int32_t ServiceContainer::Count() const {
    return engine->Count();
}

void ServiceContainer::AddService(const IServiceDescriptor& descriptor) {
    engine->AddService(descriptor);
}

bool ServiceContainer::RemoveService(const IServiceDescriptor& descriptor) {
    return engine->RemoveService(descriptor);
}

std::shared_ptr<Engine::Object> ServiceContainer::GetService(const Engine::TypeInfo& type) {
    return engine->GetService(type);
}

std::shared_ptr<IServiceScope> ServiceContainer::CreateScope() {
    return engine->CreateScope();
}

void ServiceContainer::Dispose() {
    engine->Dispose();
}

}  // namespace Modules::Tessel::Ioc
