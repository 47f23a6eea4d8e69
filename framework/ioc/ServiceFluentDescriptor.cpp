/*
 * Each setter records one value and returns the descriptor for chaining; Build then settles the
 * implementation type.
 */
#include "framework/ioc/ServiceFluentDescriptor.h"

namespace Modules::Tessel::Ioc {

IServiceFluentDescriptor<>& ServiceFluentDescriptor<void>::SetImplementationType(
    const Engine::TypeInfo& value) {
    implementationType = &value;
    return *this;
}

IServiceFluentDescriptor<>& ServiceFluentDescriptor<void>::SetImplementationInstance(
    std::shared_ptr<Engine::Object> value) {
    implementationInstance = std::move(value);
    return *this;
}

IServiceFluentDescriptor<>& ServiceFluentDescriptor<void>::SetImplementationFactory(ServiceFactory value) {
    implementationFactory = std::move(value);
    return *this;
}

void ServiceFluentDescriptor<void>::Build() {
    // A type set explicitly wins over the instance's own. With a factory alone, the type stays
    // null.
    if (implementationType == nullptr && implementationInstance != nullptr) {
        implementationType = Engine::TypeRegistry::Of(implementationInstance.get());
    }
}

}  // namespace Modules::Tessel::Ioc
