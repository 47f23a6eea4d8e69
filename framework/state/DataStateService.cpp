/*
 * Puts a shared service in front of a DataState and links its values to a stored copy. GetValue
 * fills a missing path through the type's read function, SetValue can also pass the value to the
 * type's write function, and Remove deletes both the preference key and the state value. The
 * instance is either adopted during initialization or found or created on first use.
 */
#include "framework/state/DataStateService.h"

#include <utility>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/ioc/IServiceProvider.h"
#include "framework/ioc/ServiceProviderExtension.h"
#include "framework/services/Services.h"

namespace Modules::General {

std::shared_ptr<IDataStateService> DataStateService::instance;

std::shared_ptr<IDataStateService> DataStateService::Instance() {
    if (instance != nullptr) {
        return instance;
    }
    instance = Services::GetService<IDataStateService>();
    if (instance != nullptr) {
        return instance;
    }
    auto created = std::make_shared<DataStateService>();
    // The instance is set before it is registered, so a call to Instance made during the
    // registration gets this object and does not create a second one.
    instance = created;
    Services::CreateServiceSingleton<IDataStateService, DataStateService>(created);
    return instance;
}

void DataStateService::InitializeService(
    Tessel::Ioc::IServiceContainer& container, Engine::Action<> onCompleteCallback,
    Engine::Action<std::shared_ptr<InitializationQueue::IInitializableService>,
                   ServicesInitialization::InitializationStatus>) {
    auto* provider = dynamic_cast<Tessel::Ioc::IServiceProvider*>(&container);
    // A container that cannot be queried counts as having no service registered, and this object
    // becomes the instance. Otherwise the instance is left alone and Instance looks it up later.
    if (provider == nullptr ||
        Tessel::Ioc::ServiceProviderExtension::GetService<IDataStateService>(*provider) == nullptr) {
        instance = std::dynamic_pointer_cast<IDataStateService>(shared_from_this());
    }
    onCompleteCallback();
}

BoxedValue DataStateService::GetValue(std::string_view path, const BoxedValue& defaultValue,
                                      const StateValueType& type) {
    BoxedValue value;
    if (state.TryGetValue(path, type.value, value)) {
        return value;
    }
    // Storing the result means later calls are served from the state. It also notifies the path's
    // listeners: an int read as 7 is announced as a change from 0 to 7. The value is then fetched
    // again, so a listener that sets the path during that call decides what is returned.
    state.SetValue(path, type.read(path, defaultValue), type.value);
    state.TryGetValue(path, type.value, value);
    return value;
}

bool DataStateService::TryGetValue(std::string_view path, const BoxedValue::Type& type, BoxedValue& value) {
    return state.TryGetValue(path, type, value);
}

void DataStateService::SetValue(std::string_view path, const BoxedValue& value, bool writeToPrefs,
                                const StateValueType& type) {
    if (writeToPrefs) {
        type.write(path, value);
    }
    state.SetValue(path, value, type.value);
}

void DataStateService::Remove(std::string_view path) {
    // The mirror never flushes, unlike CustomPrefs::DeleteKey.
    Engine::PlayerPrefs::DeleteKey(path);
    // Listeners stay registered and are not told. The next GetValue finds the path missing and
    // goes through the type's read function again.
    state.Remove(path);
}

void DataStateService::AddListener(std::string valueName, DataState::StateListener::Callback callback) {
    state.AddListener(std::move(valueName), std::move(callback));
}

void DataStateService::RemoveListener(std::string_view valueName) {
    state.RemoveListener(valueName);
}

void DataStateService::ResetInstance() {
    // Only the cached pointer is dropped. The next Instance call asks Services first, so a service
    // that is still registered there comes back with its state.
    instance = nullptr;
}

}  // namespace Modules::General
