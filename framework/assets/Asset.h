#pragma once

#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Disposable.h"

namespace Modules::General {

// Something that can be loaded on demand and unloaded again; disposing it unloads it.
class Asset : public Engine::IDisposable {
public:
    void Dispose() override { Unload(); }

    [[nodiscard]] virtual bool IsLoaded() const = 0;
    virtual void Load() = 0;
    // Calls back once loaded (callback without arguments).
    virtual void LoadAsync(Engine::Action<> callback) = 0;
    // True when something was released.
    virtual bool Unload() = 0;
    // The asset itself (none when it is not held by a shared_ptr).
    virtual std::shared_ptr<Asset> Copy() {
        return std::dynamic_pointer_cast<Asset>(weak_from_this().lock());
    }
};

}  // namespace Modules::General
