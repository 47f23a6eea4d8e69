#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace Engine {

// The game's preferences API, forwarding to the current store. The host installs the SQLite store and
// tests a memory store; with none installed, a memory store is created on first use. Call it from the
// main thread only: the store itself is not thread-safe, only swapping it is guarded.
class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    // Installs the store every call goes to; none drops it, so the next call starts a fresh memory store.
    static void SetStore(std::shared_ptr<PrefsStore> store);
    static std::shared_ptr<PrefsStore> Store();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
    // See PrefsStore::EndStartUp.
    static void EndStartUp();
};

}  // namespace Engine
