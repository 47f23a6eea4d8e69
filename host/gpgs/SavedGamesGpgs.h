#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"
#include "host/gpgs/GpgsContracts.h"
#include "sdk/java/VirtualMachine.h"

namespace Modules::General::GooglePlayGameServices {

using Abstraction::GooglePlayGameServices::ISavedGamesGpgs;
using Abstraction::GooglePlayGameServices::ISocialGpgs;

// One value of the cloud save: the kinds the setters store and the JSON reader gives back, and, for
// anything else a loaded save holds (null, a list, an object), its JSON as it came.
using SavedGameValue =
    std::variant<bool, int32_t, int64_t, float, double, Engine::DateTime, std::string, Engine::Json>;

// The player's cloud save, kept here as typed values by key and sent to and loaded from the saved-game
// service as one JSON object, through the bridge's Java class "com.vellumkit.ZqSocialGPGS.ZqSavedGamesGPGS".
// Results arrive on the Java thread; the values are kept under a lock, so the game may read and write
// them from the main thread meanwhile. Made through std::make_shared.
class SavedGamesGpgs final : public ISavedGamesGpgs, public std::enable_shared_from_this<SavedGamesGpgs> {
public:
    static constexpr std::string_view kJavaClass = "com.vellumkit.ZqSocialGPGS.ZqSavedGamesGPGS";

    // A Java class whose static methods are called by name.
    class IAndroidJavaClass {
    public:
        virtual ~IAndroidJavaClass() = default;
        virtual void CallStatic(std::string_view methodName, Sdk::Java::JavaArguments args) = 0;
    };

    // A Java class handle made from the class name; its calls run on the calling thread.
    class ActualAndroidJavaClass final : public IAndroidJavaClass {
    public:
        explicit ActualAndroidJavaClass(std::string className);
        void CallStatic(std::string_view methodName, Sdk::Java::JavaArguments args) override;

    private:
        Sdk::Java::JavaClass javaClass_;
    };

    explicit SavedGamesGpgs(std::shared_ptr<ISocialGpgs> socialGpgs);

    Engine::Event<bool>& OnProgressLoad() override { return onProgressLoad_; }
    Engine::Event<bool>& OnProgressSaved() override { return onProgressSaved_; }
    // Initialised, and the player granted the app-folder and games permissions.
    [[nodiscard]] bool IsAuthenticated() override;
    [[nodiscard]] bool IsLoaded() const override { return isLoaded_.load(); }
    // Registers the Java callbacks once the player is signed in, signing in first when needed.
    void Initialize() override;

    void SetBool(const std::string& key, bool value, bool shouldSaveImmediately) override;
    void SetFloat(const std::string& key, float value, bool shouldSaveImmediately) override;
    void SetDouble(const std::string& key, double value, bool shouldSaveImmediately) override;
    void SetInt(const std::string& key, int32_t value, bool shouldSaveImmediately) override;
    void SetDateTime(const std::string& key, Engine::DateTime value, bool shouldSaveImmediately) override;
    void SetString(const std::string& key, std::optional<std::string> value,
                   bool shouldSaveImmediately) override;

    // A missing key gives the default. A number, boolean or date-time converts to the asked kind (a
    // number also to its text), and throws Engine::InvalidCastException where no conversion exists; a
    // text or another value gives the default, except a text asked for as text.
    [[nodiscard]] bool GetBool(const std::string& key, bool defaultValue) override;
    [[nodiscard]] float GetFloat(const std::string& key, float defaultValue) override;
    [[nodiscard]] double GetDouble(const std::string& key, double defaultValue) override;
    [[nodiscard]] int32_t GetInt(const std::string& key, int32_t defaultValue) override;
    [[nodiscard]] Engine::DateTime GetDateTime(const std::string& key,
                                               Engine::DateTime defaultValue) override;
    [[nodiscard]] std::optional<std::string> GetString(const std::string& key,
                                                       std::optional<std::string> defaultValue) override;

    [[nodiscard]] bool HasKey(const std::string& key) override;
    // Each saves when it changed something.
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // The cloud operations do nothing while IsAuthenticated is false.
    void Save() override;
    void LoadGameProgress() override;
    void DeleteGameProgress() override;

    // The Java side's reports, on the Java thread.
    void OnGameProgressSaved(bool success);
    void OnJsonGameProgressLoaded(const Sdk::Java::JavaString& json);

    // The values as the cloud save holds them.
    [[nodiscard]] std::string ToJson();

private:
    IAndroidJavaClass& AndroidJavaClass();
    void Set(const std::string& key, SavedGameValue value, bool shouldSaveImmediately);
    [[nodiscard]] std::optional<SavedGameValue> Find(const std::string& key);

    Engine::Event<bool> onProgressLoad_;
    Engine::Event<bool> onProgressSaved_;
    std::atomic<bool> isInitialized_ = false;
    std::mutex progressMutex_;
    Engine::OrderedMap<std::string, SavedGameValue> gameProgress_;
    std::shared_ptr<ISocialGpgs> socialGpgs_;
    std::once_flag javaClassOnce_;
    std::unique_ptr<IAndroidJavaClass> androidJavaClass_;
    std::atomic<bool> isLoaded_ = false;
};

// The saved games of a build without the play-games service: nothing is kept, sent or raised.
class SavedGamesGpgsDummy final : public ISavedGamesGpgs {
public:
    Engine::Event<bool>& OnProgressLoad() override { return onProgressLoad_; }
    Engine::Event<bool>& OnProgressSaved() override { return onProgressSaved_; }
    [[nodiscard]] bool IsAuthenticated() override { return false; }
    [[nodiscard]] bool IsLoaded() const override { return false; }
    void Initialize() override {}

    void SetBool(const std::string&, bool, bool) override {}
    void SetFloat(const std::string&, float, bool) override {}
    void SetDouble(const std::string&, double, bool) override {}
    void SetInt(const std::string&, int32_t, bool) override {}
    void SetDateTime(const std::string&, Engine::DateTime, bool) override {}
    void SetString(const std::string&, std::optional<std::string>, bool) override {}

    // The defaults are ignored.
    [[nodiscard]] bool GetBool(const std::string&, bool) override { return false; }
    [[nodiscard]] float GetFloat(const std::string&, float) override { return 0.0f; }
    [[nodiscard]] double GetDouble(const std::string&, double) override { return 0.0; }
    [[nodiscard]] int32_t GetInt(const std::string&, int32_t) override { return 0; }
    [[nodiscard]] Engine::DateTime GetDateTime(const std::string&, Engine::DateTime) override { return {}; }
    [[nodiscard]] std::optional<std::string> GetString(const std::string&,
                                                       std::optional<std::string>) override {
        return std::nullopt;
    }

    [[nodiscard]] bool HasKey(const std::string&) override { return false; }
    void DeleteKey(const std::string&) override {}
    void DeleteAll() override {}
    void Save() override {}
    void LoadGameProgress() override {}
    void DeleteGameProgress() override {}

private:
    Engine::Event<bool> onProgressLoad_;
    Engine::Event<bool> onProgressSaved_;
};

}  // namespace Modules::General::GooglePlayGameServices
