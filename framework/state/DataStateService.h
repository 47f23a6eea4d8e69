#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Action.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/initialization/InitializationStatus.h"
#include "framework/ioc/IServiceContainer.h"
#include "framework/state/BoxedValue.h"
#include "framework/state/DataState.h"
#include "framework/state/IDataStateService.h"

namespace Modules::General {

// The framework's state service: one state tree, with chosen values mirrored into the preferences store
// so that they survive restarts. A path is read from the store at most once per process, on its first Get;
// afterwards the tree answers, and later changes made to the store directly are not seen. Its listeners
// all join the group "default". Main thread only.
class DataStateService : public virtual InitializationQueue::IInitializableService,
                         public virtual IDataStateService {
public:
    DataStateService() = default;

    // The cached service; else the one the service registry holds; else a new one, which is then
    // registered there as the singleton of IDataStateService. The first answer stays for the process.
    static std::shared_ptr<IDataStateService> Instance();
    // Forgets the instance; the next Instance looks for one again. Part of ResetFrameworkState.
    static void ResetInstance();

    // Becomes the cached service unless the container already holds one, and completes at once.
    void InitializeService(Tessel::Ioc::IServiceContainer& container, Engine::Action<> onCompleteCallback,
                           Engine::Action<std::shared_ptr<InitializationQueue::IInitializableService>,
                                          ServicesInitialization::InitializationStatus>
                               onErrorCallback) override;

    void Remove(std::string_view path) override;
    void AddListener(std::string valueName, DataState::StateListener::Callback callback) override;
    void RemoveListener(std::string_view valueName) override;

protected:
    BoxedValue GetValue(std::string_view path, const BoxedValue& defaultValue,
                        const StateValueType& type) override;
    bool TryGetValue(std::string_view path, const BoxedValue::Type& type, BoxedValue& value) override;
    void SetValue(std::string_view path, const BoxedValue& value, bool writeToPrefs,
                  const StateValueType& type) override;

private:
    static std::shared_ptr<IDataStateService> instance;

    DataState state;
};

}  // namespace Modules::General
