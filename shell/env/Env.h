#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "shell/storage/DataPrefs.h"
#include "shell/vorn/IAnalytics.h"

class ContentManager;
class GameplayRules;
class GlobalConfig;
class Inventory;
class RoomManager;
class SceneManager;
class SoundHelper;
class UIManager;

// The game's composition root: one per process, reached through Env::Instance(). It owns the game's managers
// for the life of the process and sends the common analytics events (level start and finish, windows,
// pop-ups, settings, technical steps) to the game's analytics hub. Main thread only.
class Env : public Engine::Object {
public:
    // Holder of the index of the level last started; the gameplay controller writes it.
    class PassLevelInfo : public Engine::Object {
    public:
        int32_t lastLevelIndex = -1;
    };

    static constexpr std::string_view ANALYTICS_PREFS_KEY = "analytics";
    // Where a stored level context that cannot be read is kept, so that it is not lost.
    static constexpr std::string_view ANALYTICS_BACKUP_PREFS_KEY = "analytics.backup";

    // None before Create, and again after a soft restart.
    static const std::shared_ptr<Env>& Instance();
    // Builds and initialises the single Env; throws Engine::InvalidOperationException
    // "Trying to create duplicated Env" when one exists, and ArgumentNullException without a config.
    static void Create(std::shared_ptr<GlobalConfig> globalConfig);
    // Drops the instance without closing anything, as a new process has none. Part of ResetShellState.
    static void ResetInstance();

    const std::shared_ptr<GlobalConfig>& Config() const { return config; }
    const std::shared_ptr<RoomManager>& Rooms() const { return rooms; }
    const std::shared_ptr<::SceneManager>& SceneManager() const { return sceneManager; }
    const std::shared_ptr<UIManager>& UI() const { return ui; }
    // None until the start-up queue has completed (PostInitialize).
    const std::shared_ptr<SoundHelper>& Sound() const { return sound; }
    const std::shared_ptr<ContentManager>& Content() const { return content; }
    const std::shared_ptr<GameplayRules>& Rules() const { return rules; }
    const std::shared_ptr<::Inventory>& Inventory() const { return inventory; }
    const std::shared_ptr<PassLevelInfo>& PassLevel() const { return passLevel; }

    // True only inside the engine's editor.
    static bool IsUABuild();
    // True exactly when the int stored under "int.payer" is 1.
    static bool Payer();
    static void SetPayer(bool value);

    // Creates the sound facade from the config's sound-manager template.
    void PostInitialize();
    // Switches to the initial room.
    void ContinueLoading();
    // Restarts the whole game: a hard restart of the process when asked and possible, else a soft one that
    // drops this Env and, at the start of the next frame, every object and static of the game
    // (ResetGameForRestart, with ResetScope::Game), then loads the main scene, whose start-up object makes
    // a new Env and runs the start-up queue again.
    void FullRestart(bool tryToHardRestart);
    // Closes the whole UI, drops the config, then calls onFinish.
    void Deinitialize(Engine::Action<> onFinish);
    // Sends "level_finish" "game_closed" for a level start that was never finished.
    void CheckFinish();

    void SendStart();
    void SendFinish(const std::string& result, int32_t stars, int32_t mistakes, int32_t progress,
                    int32_t reward);
    // starsReward is accepted and not sent.
    void SendResultWindow(const std::string& levelResult, const std::string& action, int32_t softReward,
                          int32_t starsReward);
    void SendPopup(const std::string& id, const std::string& reason, const std::string& result);
    void SendSettings(const std::string& action);
    void SendWindow(const std::string& id);
    static void SendTechnical(int32_t step, const std::string& id);
    // "level_count", "payer" and "soft_balance" (0 when there is no Env), which the hub adds to every event;
    // GameEvents::GlobalParameters.
    static Vorn::Dictionary GetGlobalParameters();

    // GameEvents::Send and GameEvents::ToAnalyticsId, which the pieces below the Env use directly.
    static void SendEvent(const std::string& eventName, Vorn::Dictionary parameters);
    static std::string ToAnalyticsId(std::string_view name);

    // Continues used in the current level, sent in "level_finish".
    static inline int32_t continues = 0;

private:
    // The highest technical step sent.
    static inline const Vorn::DataIntPrefs dataTechnicalStep{"int.technical.step", 0};

    void Init(std::shared_ptr<GlobalConfig> globalConfig);
    // The stored level context, or none when the text is not a JSON object (it is then kept under the
    // backup key and the stored context is cleared).
    static std::optional<Vorn::Dictionary> ReadStoredContext(const std::string& text);

    std::shared_ptr<GlobalConfig> config;
    std::shared_ptr<RoomManager> rooms;
    std::shared_ptr<::SceneManager> sceneManager;
    std::shared_ptr<UIManager> ui;
    std::shared_ptr<SoundHelper> sound;
    std::shared_ptr<ContentManager> content;
    std::shared_ptr<GameplayRules> rules;
    std::shared_ptr<::Inventory> inventory;
    std::shared_ptr<PassLevelInfo> passLevel;

    Vorn::Dictionary savedAnalytics;
    float timeStart = 0.0f;
};
