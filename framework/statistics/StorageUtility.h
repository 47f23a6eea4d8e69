#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Modules::General {

// A place for process-wide strings by key.
class IStorage {
public:
    virtual ~IStorage() = default;

    virtual void Initialize() = 0;
    // The empty text when the key holds nothing.
    virtual std::string Load(std::string_view key) = 0;
    virtual void Save(std::string_view key, std::string_view value) = 0;
    virtual void Remove(std::string_view key) = 0;
};

// Strings in the preferences store: saving does not flush it, removing does.
class AndroidPrefsStorage final : public IStorage {
public:
    void Initialize() override {}
    std::string Load(std::string_view key) override;
    void Save(std::string_view key, std::string_view value) override;
    void Remove(std::string_view key) override;
};

// The process-wide string store, made on first use over the preferences store. Main thread only.
class StorageUtility {
public:
    static StorageUtility& Instance();

    std::string Load(std::string_view key);
    void Save(std::string_view key, std::string_view value);
    void Remove(std::string_view key);

private:
    explicit StorageUtility(std::unique_ptr<IStorage> storage);

    std::unique_ptr<IStorage> concreteStorage;
};

}  // namespace Modules::General
