#pragma once

#include <memory>
#include <string>

#include "host/storage/DataSource.h"
#include "host/storage/KeyValueDataSourceCore.h"

namespace Modules::Tessel::Storage {

// A model of type T under one key of a key/value store.
template <class T>
class KeyValueDataSource : public DataSource<T>, public KeyValueDataSourceCore {
public:
    KeyValueDataSource(std::string identifier, std::string key, std::shared_ptr<IKeyValueStorage> storage,
                       std::shared_ptr<Serialization::ISerializer> serializer)
        : DataSource<T>(std::move(identifier)),
          KeyValueDataSourceCore(std::move(key), std::move(storage), std::move(serializer)) {}

    KeyValueDataSource(std::string key, std::shared_ptr<IKeyValueStorage> storage,
                       std::shared_ptr<Serialization::ISerializer> serializer)
        : KeyValueDataSource(std::string(), std::move(key), std::move(storage), std::move(serializer)) {}

    bool IsExists() override { return Storage()->ContainsKey(Key()); }
    void Delete() override { Storage()->Remove(Key()); }

    // The stored model, detached from this source; none when there is none readable.
    std::shared_ptr<T> Peek() { return this->Detached(LoadKey(this->DataModelType(), false)); }

protected:
    std::shared_ptr<Engine::Object> LoadDataModel() override { return LoadKey(this->DataModelType(), true); }
    bool SaveDataModel(const T& dataModel) override { return SaveKey(dataModel); }
};

}  // namespace Modules::Tessel::Storage
