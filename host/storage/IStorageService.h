#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "host/storage/DataSourceFactory.h"
#include "host/storage/DataSourceHub.h"
#include "host/storage/StorageScope.h"

namespace Modules::Tessel::Storage {

// The host's storage: the root folder of each scope, the process's data sources and their factory.
class IStorageService : public virtual Engine::Object {
public:
    virtual std::shared_ptr<IDataSourceHub> DataSources() const = 0;
    virtual std::shared_ptr<Storage::DataSourceFactory> DataSourceFactory() const = 0;
    // NotImplementedException for a scope without a root.
    virtual std::string GetScopeLocation(StorageScope scope) = 0;
};

}  // namespace Modules::Tessel::Storage
