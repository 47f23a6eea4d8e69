#pragma once

#include <memory>
#include <string>

#include "engine/core/TypeInfo.h"
#include "host/storage/IFileSystemStorage.h"
#include "host/storage/ISerializer.h"

namespace Modules::Tessel::Storage {

// The entry of one key/value source: the text form of the model when the serializer has one, else the
// Base64 of its stream form. A value that is stored but cannot be read is kept aside under the key with
// "_unreadable" and a time added, before a save can write over it.
class KeyValueDataSourceCore {
public:
    KeyValueDataSourceCore(std::string key, std::shared_ptr<IKeyValueStorage> storage,
                           std::shared_ptr<Serialization::ISerializer> serializer);

    const std::string& Key() const { return key_; }
    const std::shared_ptr<Serialization::ISerializer>& Serializer() const { return serializer_; }
    const std::shared_ptr<IKeyValueStorage>& Storage() const { return storage_; }

    std::shared_ptr<Engine::Object> LoadKey(const Engine::TypeInfo& type, bool keepUnreadableAside);
    bool SaveKey(const Engine::Object& data);

private:
    void KeepAside(const std::string& value);

    std::string key_;
    std::shared_ptr<Serialization::ISerializer> serializer_;
    std::shared_ptr<IKeyValueStorage> storage_;
};

}  // namespace Modules::Tessel::Storage
