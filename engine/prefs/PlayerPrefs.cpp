/*
 * Forwards each preference call to one process-wide store. Every call fetches the store through
 * Store(), which creates a memory store when none is set, so there is no set-up step.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <mutex>
#include <utility>

#include "engine/prefs/MemoryPrefsStore.h"

namespace Engine {
namespace {

// Guards only the pointer below, not the calls made on the store.
std::mutex storeMutex;
std::shared_ptr<PrefsStore> currentStore;

}  // namespace

void PlayerPrefs::SetStore(std::shared_ptr<PrefsStore> store) {
    std::lock_guard lock(storeMutex);
    currentStore = std::move(store);
}

// Returns a shared pointer by value, so the store in use stays alive until the call ends even if
// SetStore replaces it meanwhile.
std::shared_ptr<PrefsStore> PlayerPrefs::Store() {
    std::lock_guard lock(storeMutex);
    // Checked and created under the same lock, so two first callers get the same store.
    if (!currentStore) {
        currentStore = std::make_shared<MemoryPrefsStore>();
    }
    return currentStore;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return Store()->GetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Store()->GetFloat(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store()->GetString(key, defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Store()->SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store()->SetFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store()->SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store()->HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store()->DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store()->DeleteAll();
}
// Passes on the store's own result.
bool PlayerPrefs::Save() {
    return Store()->Save();
}

void PlayerPrefs::EndStartUp() {
    Store()->EndStartUp();
}

}  // namespace Engine
