#pragma once

#include <memory>
#include <string>

#include "host/storage/BsonDataSerializer.h"
#include "host/storage/CommonFileSystemStorage.h"
#include "host/storage/FileSystemDataSource.h"
#include "host/storage/JsonDataSerializer.h"
#include "host/storage/KeyValueDataSource.h"
#include "host/storage/KeyValueStorages.h"

namespace Modules::Tessel::Storage {

// The default sources of model types: a BSON file with a backup copy in the Roaming folder, or JSON text
// under a key of the preferences store. An empty identifier is the model type's simple name. The typed
// creations are templates, so the factory is one class and not replaced per game: a game that wants other
// sources adds them to the hub itself.
class DataSourceFactory : public virtual Engine::Object {
public:
    // Read by no creation; kept for games that set it.
    bool AllowFallbackToPrefs = false;

    template <class T>
    std::shared_ptr<IDataSourceOf<T>> CreateDefaultDataSource(std::string identifier = {}) {
        identifier = Identifier<T>(std::move(identifier));
        return CreateDefaultFileSystemDataSource<T>(identifier, DataSourceUtilities::GetPathFromIdentifier(identifier),
                                                    StorageScope::Roaming);
    }

    template <class T>
    std::shared_ptr<IDataSourceOf<T>> CreateDefaultFileSystemDataSource(std::string identifier, std::string path,
                                                                        StorageScope scope) {
        return std::make_shared<FileSystemDataSource<T>>(
            Identifier<T>(std::move(identifier)), std::move(path), std::make_shared<CommonFileSystemStorage>(),
            std::make_shared<Serialization::BsonDataSerializer>(), scope, DataSourceBackupMode::KeepPreviousCopy);
    }

    template <class T>
    std::shared_ptr<IDataSourceOf<T>> CreateDefaultKeyValueDataSource(std::string identifier, std::string key) {
        return std::make_shared<KeyValueDataSource<T>>(Identifier<T>(std::move(identifier)), std::move(key),
                                                       std::make_shared<PrefsStorage>(),
                                                       std::make_shared<Serialization::JsonDataSerializer>());
    }

private:
    template <class T>
    static std::string Identifier(std::string identifier) {
        return identifier.empty() ? DataSourceUtilities::GetIdentifierFromType<T>() : identifier;
    }
};

}  // namespace Modules::Tessel::Storage
