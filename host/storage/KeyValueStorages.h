#pragma once

#include <map>
#include <string>

#include "host/storage/IFileSystemStorage.h"

namespace Modules::Tessel::Storage {

// The engine's preferences store, string values. Reading an absent key gives "".
class PrefsStorage : public virtual IKeyValueStorage {
public:
    bool ContainsKey(const std::string& key) override;
    bool Remove(const std::string& key) override;
    std::optional<std::string> TryGetValue(const std::string& key) override;
    // Flushes the store to disk.
    void Save() override;
    std::string Get(const std::string& key) override;
    void Set(const std::string& key, const std::string& value) override;
};

// Texts kept for the process's life only. Reading an absent key is KeyNotFoundException.
class InMemoryKeyValueStorage : public virtual IKeyValueStorage {
public:
    bool ContainsKey(const std::string& key) override { return values_.contains(key); }
    bool Remove(const std::string& key) override { return values_.erase(key) > 0; }
    std::optional<std::string> TryGetValue(const std::string& key) override;
    void Save() override {}
    std::string Get(const std::string& key) override;
    void Set(const std::string& key, const std::string& value) override { values_[key] = value; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace Modules::Tessel::Storage
