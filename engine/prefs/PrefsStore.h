#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// One stored value; its alternative is its kind (int, float or string).
using PrefsValue = std::variant<int32_t, float, std::string>;

// Every key with its value: what the store holds, and what a flush leaves on disk.
using PrefsImage = std::map<std::string, PrefsValue, std::less<>>;

// What a flush must write since the previous one: a full clear first when DeleteAll ran, then the new
// value of each changed key (none: deleted).
struct PrefsChanges {
    bool clearAll = false;
    std::map<std::string, std::optional<PrefsValue>, std::less<>> entries;
};

// The key/value preferences store. Values are typed: writing another kind under a key replaces it, and
// reading a key as another kind returns the default. Writes stay in memory until Save(), which hands every
// change since the last successful flush to the backing as one unit. Keys and values are plain data.
// Not thread-safe: the main thread owns it.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Flushes the pending changes; true when nothing was pending or the flush succeeded. A failed flush
    // keeps the changes pending for the next Save.
    bool Save();

    bool HasUnsavedChanges() const { return dirty; }

    // The app's start is over: a backing that held back its disk syncs while the app started makes what
    // was saved durable now, and syncs every later save. Nothing for the others.
    virtual void EndStartUp() {}
    const PrefsImage& Image() const { return image; }

protected:
    PrefsStore() = default;

    // Writes the changes as one transaction; `image` is the whole state they lead to. False on failure.
    virtual bool Flush(const PrefsImage& image, const PrefsChanges& changes) = 0;

    // Replaces the whole state with one read from the backing, dropping pending changes.
    void Reset(PrefsImage newImage);

private:
    void Put(std::string_view key, PrefsValue value);

    PrefsImage image;
    PrefsChanges pending;
    bool dirty = false;
};

}  // namespace Engine
