#pragma once

#include <memory>

#include "engine/core/Disposable.h"
#include "framework/ioc/IServiceContainer.h"
#include "framework/ioc/IServiceProvider.h"

namespace Modules::Tessel::Ioc {

// A provider whose scoped services live until it is disposed.
class IServiceScope : public virtual IServiceProvider, public virtual Engine::IDisposable {
public:
    // The container the scope belongs to.
    virtual IServiceContainer& ServiceContainer() = 0;
};

class IServiceScopeFactory : public virtual Engine::Object {
public:
    virtual std::shared_ptr<IServiceScope> CreateScope() = 0;
};

}  // namespace Modules::Tessel::Ioc
