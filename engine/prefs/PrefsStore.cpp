/*
 * Typed reads and writes work on an in-memory image, while a second map records what the next
 * flush must write. Setters go through Put, which updates both; deletions update both as well and
 * set the dirty flag. Save hands the recorded changes to the subclass's Flush, and Reset replaces
 * the image with freshly loaded state.
 */
#include "engine/prefs/PrefsStore.h"

#include <utility>

namespace Engine {
namespace {

template <class Map, class Value>
void Assign(Map& map, std::string_view key, Value&& value) {
    // The map's transparent comparator accepts the view, so a std::string key is built only for a
    // new entry.
    if (auto it = map.find(key); it != map.end()) {
        it->second = std::forward<Value>(value);
    } else {
        map.emplace(std::string(key), std::forward<Value>(value));
    }
}

template <class T>
const T* Find(const PrefsImage& image, std::string_view key) {
    const auto it = image.find(key);
    // A value of another kind also yields null: after SetInt("a", 1), GetFloat("a", 2.0f) returns
    // 2.0f, though HasKey("a") is true.
    return it == image.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto* value = Find<int32_t>(image, key);
    return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find<float>(image, key);
    return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find<std::string>(image, key);
    return value ? *value : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int32_t value) {
    Put(key, value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool PrefsStore::HasKey(std::string_view key) const {
    return image.find(key) != image.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = image.find(key);
    if (it == image.end()) {
        return;
    }
    image.erase(it);
    // The empty entry overwrites a value still pending for this key, so a set followed by a delete
    // flushes as one deletion.
    Assign(pending.entries, key, std::nullopt);
    dirty = true;
}

void PrefsStore::DeleteAll() {
    // An empty image means the backing is empty too, or pending deletes will make it so.
    if (image.empty()) {
        return;
    }
    image.clear();
    // Earlier entries are dropped because the clear covers them; later writes join the new map.
    pending = {.clearAll = true, .entries = {}};
    dirty = true;
}

bool PrefsStore::Save() {
    if (!dirty) {
        return true;
    }
    if (!Flush(image, pending)) {
        return false;
    }
    pending = {};
    dirty = false;
    return true;
}

void PrefsStore::Reset(PrefsImage newImage) {
    image = std::move(newImage);
    pending = {};
    dirty = false;
}

void PrefsStore::Put(std::string_view key, PrefsValue value) {
    // This call copies the value; only the last use may move it.
    Assign(image, key, value);
    Assign(pending.entries, key, std::move(value));
    dirty = true;
}

}  // namespace Engine
