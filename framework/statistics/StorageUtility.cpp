/*
 * Passes string loads, saves and removals through one shared object to a storage backend, which
 * here is the preferences store. Callers depend only on the interface, so the backend is chosen in
 * a single place, Instance.
 */
#include "framework/statistics/StorageUtility.h"

#include <utility>

#include "framework/prefs/CustomPrefs.h"

namespace Modules::General {

std::string AndroidPrefsStorage::Load(std::string_view key) {
    return CustomPrefs::GetString(key);
}

void AndroidPrefsStorage::Save(std::string_view key, std::string_view value) {
    CustomPrefs::SetString(key, value, false);
}

void AndroidPrefsStorage::Remove(std::string_view key) {
    CustomPrefs::DeleteKey(key);
}

StorageUtility::StorageUtility(std::unique_ptr<IStorage> storage) : concreteStorage(std::move(storage)) {
    // The backend is initialized once, before any load or save can reach it. The pointer must not
    // be null, as it is used unchecked.
    concreteStorage->Initialize();
}

StorageUtility& StorageUtility::Instance() {
    static StorageUtility instance(std::make_unique<AndroidPrefsStorage>());
    return instance;
}

std::string StorageUtility::Load(std::string_view key) {
    return concreteStorage->Load(key);
}

void StorageUtility::Save(std::string_view key, std::string_view value) {
    concreteStorage->Save(key, value);
}

void StorageUtility::Remove(std::string_view key) {
    concreteStorage->Remove(key);
}

}  // namespace Modules::General
