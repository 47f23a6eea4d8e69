/*
 * Moves one model between an object and a string in a key/value store. LoadKey and SaveKey try the
 * serializer's text form first and its stream form second, and they turn a failure to fetch,
 * convert or store into log entries plus null or false. When a fetched value fails to convert,
 * LoadKey can pass it to KeepAside, which moves it to a new key so that a later SaveKey doesn't
 * replace it.
 */
#include "host/storage/KeyValueDataSourceCore.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "host/storage/DataSourceUtilities.h"
#include "host/storage/StorageLog.h"

namespace Modules::Tessel::Storage {

KeyValueDataSourceCore::KeyValueDataSourceCore(std::string key, std::shared_ptr<IKeyValueStorage> storage,
                                               std::shared_ptr<Serialization::ISerializer> serializer)
    : key_(std::move(key)), serializer_(std::move(serializer)), storage_(std::move(storage)) {
    // all_of is true for an empty range, so an empty key is refused along with a blank one. The
    // checks look at the members because the parameters have already been moved from.
    if (std::all_of(key_.begin(), key_.end(), [](unsigned char c) { return std::isspace(c) != 0; })) {
        throw Engine::ArgumentNullException("key");
    }
    if (storage_ == nullptr) {
        throw Engine::ArgumentNullException("storage");
    }
    if (serializer_ == nullptr) {
        throw Engine::ArgumentNullException("serializer");
    }
}

std::shared_ptr<Engine::Object> KeyValueDataSourceCore::LoadKey(const Engine::TypeInfo& type,
                                                                bool keepUnreadableAside) {
    // Declared outside the try so that the code after it can tell a value that was fetched but not
    // converted from a fetch that itself failed.
    std::optional<std::string> value;
    try {
        value = storage_->TryGetValue(key_);
        if (!value) {
            return nullptr;
        }
        std::shared_ptr<Engine::Object> data;
        // The stream form is tried only when the text form returns false. If both do, the value
        // stays under its key, since this path returns without reaching KeepAside.
        if (!DataSourceSerialization::TryDeserializeAsString(*serializer_, *value, data, type) &&
            !DataSourceSerialization::TryDeserializeAsStream(*serializer_, *value, data, type)) {
            Engine::Log::Error("Unsupported serializer type: " + DataSourceUtilities::TypeNameOf(*serializer_));
            return nullptr;
        }
        return data;
    } catch (const Engine::ArgumentNullException& error) {
        // The specific handlers must stand before the one for std::exception, because the first
        // match wins; these two return at once and leave the store as it is.
        LogStorageError("Failed to get data. Key is null", error);
        return nullptr;
    } catch (const Engine::KeyNotFoundException& error) {
        LogStorageError("Failed to get data by key '" + key_ + "'", error);
        return nullptr;
    } catch (const std::exception& error) {
        LogStorageError("Failed to deserialize object from data by key '" + key_ + "'. See below for details.",
                        error);
    }
    // Only the general handler leads here. Peek passes false, so a peek never moves a stored
    // value.
    if (keepUnreadableAside && value) {
        KeepAside(*value);
    }
    return nullptr;
}

void KeyValueDataSourceCore::KeepAside(const std::string& value) {
    const Engine::DateTime now = Engine::Clock::UtcNow();
    char stamp[32];
    // Fourteen zero-padded digits from year to second, so the stamps of one key sort by time as
    // plain text.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    std::string aside = key_ + "_unreadable_" + stamp;
    // Two values set aside within one second get the same stamp. The second then ends in "_2" and
    // the third in "_3", so no earlier copy is overwritten.
    for (int copy = 2; storage_->ContainsKey(aside); ++copy) {
        aside = key_ + "_unreadable_" + stamp + "_" + std::to_string(copy);
    }
    try {
        // The copy is stored before the original is removed, so a Set that throws leaves the value
        // under its key. Save comes last to cover both changes.
        storage_->Set(aside, value);
        storage_->Remove(key_);
        storage_->Save();
        Engine::Log::Warning("Kept the unreadable value of key '" + key_ + "' under '" + aside + "'.");
    } catch (const std::exception& error) {
        LogStorageError("Failed to keep the unreadable value of key '" + key_ + "' aside. See below for details.",
                        error);
    }
}

bool KeyValueDataSourceCore::SaveKey(const Engine::Object& data) {
    try {
        std::string text;
        if (!DataSourceSerialization::TrySerializeAsString(*serializer_, text, data) &&
            !DataSourceSerialization::TrySerializeAsStream(*serializer_, text, data)) {
            Engine::Log::Error("Unsupported serializer type: '" + DataSourceUtilities::TypeNameOf(*serializer_));
            return false;
        }
        // Reached only with the whole text ready, so a serializer that throws leaves the previous
        // value in place.
        storage_->Set(key_, text);
        storage_->Save();
        return true;
    } catch (const Engine::ArgumentNullException& error) {
        LogStorageError("Failed to set data. Key is null.", error);
    } catch (const std::exception& error) {
        LogStorageError("Failed to serialize object for key '" + key_ + "'. See below for details.", error);
    }
    return false;
}

}  // namespace Modules::Tessel::Storage
