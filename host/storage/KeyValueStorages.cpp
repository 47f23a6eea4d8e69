/*
 * One store forwards to the process-wide PlayerPrefs, so its instances share the same data, while
 * the other keeps a separate map in each instance; in both, TryGetValue reports a missing key as
 * nullopt.
 */
#include "host/storage/KeyValueStorages.h"

#include "engine/core/Exceptions.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Modules::Tessel::Storage {

bool PrefsStorage::ContainsKey(const std::string& key) {
    return Engine::PlayerPrefs::HasKey(key);
}

bool PrefsStorage::Remove(const std::string& key) {
    if (!Engine::PlayerPrefs::HasKey(key)) {
        return false;
    }
    Engine::PlayerPrefs::DeleteKey(key);
    return true;
}

std::optional<std::string> PrefsStorage::TryGetValue(const std::string& key) {
    // GetString gives "" for a missing key and for a stored empty string alike, so presence has to
    // be asked first.
    if (!Engine::PlayerPrefs::HasKey(key)) {
        return std::nullopt;
    }
    return Engine::PlayerPrefs::GetString(key);
}

void PrefsStorage::Save() {
    Engine::PlayerPrefs::Save();
}

std::string PrefsStorage::Get(const std::string& key) {
    return Engine::PlayerPrefs::GetString(key);
}

void PrefsStorage::Set(const std::string& key, const std::string& value) {
    // Doesn't flush by itself; a caller such as KeyValueDataSourceCore calls Save after its
    // changes.
    Engine::PlayerPrefs::SetString(key, value);
}

std::optional<std::string> InMemoryKeyValueStorage::TryGetValue(const std::string& key) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string InMemoryKeyValueStorage::Get(const std::string& key) {
    // find leaves the map alone, where operator[] would insert an empty entry for a missing key.
    const auto found = values_.find(key);
    if (found == values_.end()) {
        throw Engine::KeyNotFoundException("The given key '" + key + "' was not present in the dictionary.");
    }
    return found->second;
}

}  // namespace Modules::Tessel::Storage
