/*
 * Holds the running game's services in one process-wide object and reports level progress to
 * analytics. Create publishes the instance, connects other modules to it through source functions
 * and runs Init; PostInitialize adds sound and ContinueLoading opens the first room. SendStart
 * saves a level's context in the preferences and SendFinish clears it, so a context still stored
 * at the next start means a level that was never finished, which CheckFinish closes. FullRestart
 * takes the object down and queues the scene load that begins a new game.
 */
#include "shell/env/Env.h"

#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/resources/SceneManager.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "framework/debug/CustomDebug.h"
#include "framework/prefs/CustomPrefs.h"
#include "shell/ShellState.h"
#include "shell/analytics/GameEvents.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/configs/GlobalConfig.h"
#include "shell/content/ContentManager.h"
#include "shell/env/EngineDispatcher.h"
#include "shell/env/GameplayRules.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/ApplicationFlow.h"
#include "shell/rooms/RoomManager.h"
#include "shell/rooms/SceneManager.h"
#include "shell/sound/SoundHelper.h"
#include "shell/storage/JsonHelper.h"
#include "shell/ui/UIManager.h"
#include "shell/vorn/BehaviourBase.h"

using Modules::General::CustomPrefs;

namespace {

std::shared_ptr<Env> instance;

constexpr int32_t TargetFrameRate = 60;

}  // namespace

// Returns a reference to the shared pointer itself, so it turns null when a restart drops the
// instance; a caller that must keep the object alive needs a copy.
const std::shared_ptr<Env>& Env::Instance() {
    return instance;
}

void Env::Create(std::shared_ptr<GlobalConfig> globalConfig) {
    if (instance) {
        throw Engine::InvalidOperationException("Trying to create duplicated Env");
    }
    // Tested before the instance is made, so a failed call leaves none behind and Create can be
    // called again.
    if (!globalConfig) {
        throw Engine::ArgumentNullException("globalConfig");
    }
    instance = std::make_shared<Env>();
    GameEvents::SetSoftBalanceSource([] { return instance ? instance->inventory->Bucks() : 0; });
    ::Inventory::SetSoundSource([] { return instance ? instance->sound.get() : nullptr; });
    BalanceDataProvider::SetLevelIndexSource([]() -> std::optional<int32_t> {
        // Init creates the content before the inventory, so a query in between gets no index
        // instead of a null access.
        if (!instance || !instance->inventory) {
            return std::nullopt;
        }
        return instance->inventory->CurrentLevelIndex();
    });
    instance->Init(std::move(globalConfig));
}

void Env::ResetInstance() {
    instance.reset();
}

void Env::Init(std::shared_ptr<GlobalConfig> globalConfig) {
    Engine::Application::SetTargetFrameRate(TargetFrameRate);
    const Engine::Ref<Engine::GameObject> dispatcher = Engine::GameObject::Create("EngineDispatcher");
    dispatcher->AddComponent<EngineDispatcher>();
    Engine::DontDestroyOnLoad(dispatcher);

    config = std::move(globalConfig);
    rules = std::make_shared<GameplayRules>();
    content = std::make_shared<ContentManager>(*config);
    inventory = ::Inventory::Create(content, rules);
    ui = std::make_shared<UIManager>(*config);
    sceneManager = std::make_shared<::SceneManager>(config);
    rooms = std::make_shared<RoomManager>(sceneManager, config);
    passLevel = std::make_shared<PassLevelInfo>();
    // Runs last, to close a level left open by an earlier run or by a soft restart.
    CheckFinish();
}

bool Env::IsUABuild() {
    return Engine::Application::isEditor();
}

bool Env::Payer() {
    return GameEvents::payerPrefs.Value() == 1;
}

void Env::SetPayer(bool value) {
    GameEvents::payerPrefs.SetValue(value ? 1 : 0);
}

void Env::PostInitialize() {
    // Needs config, so it must come after Init; until then the sound source gives null.
    sound = std::make_shared<SoundHelper>(config->SoundManager());
}

void Env::ContinueLoading() {
    rooms->SwitchToInitialRoom();
}

void Env::FullRestart(bool tryToHardRestart) {
    // RestartApplication is called only on request; when it reports false, the soft restart below
    // takes over.
    if (tryToHardRestart && ApplicationFlow::RestartApplication()) {
        return;
    }
    Modules::General::CustomDebug::Log("Soft restart...");
    // The finishing action drops the instance; this one must outlive the call that runs it.
    const std::shared_ptr<Env> self = instance;
    // Copied now because Deinitialize drops config before the finishing action runs.
    const std::string sceneName = config ? config->InitialSceneName() : std::string();
    Deinitialize([sceneName] {
        instance.reset();
        // The rest of the game goes at the start of the next frame, outside the frame pass, where its
        // objects can be destroyed at once and the statics forgotten after their hooks ran; the main scene
        // then loads into a game that starts as a new process would, on the engine and device that carry on.
        Engine::MainThreadQueue::Post([sceneName] {
            ResetGameForRestart();
            Engine::SceneManager::LoadSceneAsync(sceneName, Engine::LoadSceneMode::Single);
        });
    });
}

void Env::Deinitialize(Engine::Action<> onFinish) {
    ui->CloseAll();
    config.reset();
    onFinish();
}

void Env::CheckFinish() {
    const std::string text = CustomPrefs::GetString(ANALYTICS_PREFS_KEY);
    if (text.empty()) {
        return;
    }
    // After a fresh start the memory holds no context, so it is read back from the preferences;
    // otherwise the one in memory is used.
    if (savedAnalytics.Count() == 0) {
        // A context that cannot be read leaves no level to close.
        std::optional<Vorn::Dictionary> stored = ReadStoredContext(text);
        if (!stored) {
            return;
        }
        savedAnalytics = std::move(*stored);
    }
    SendFinish("game_closed", 0, 0, 0, 0);
}

void Env::SendStart() {
    // A level still pending here was left without a finish, so it is closed before its context is
    // overwritten.
    CheckFinish();
    GameEvents::dataLevelCount.SetValue(GameEvents::dataLevelCount.Value() + 1);

    // The events use the index plus one: index 4 gives level_number 5 and level_name 5_level.
    const int32_t levelNumber = inventory->CurrentLevelIndex() + 1;
    const std::vector<std::string>& creams = inventory->AvailableCreams();
    const std::optional<std::string>& confiture = inventory->CurrentConfiture();
    savedAnalytics["level_number"] = levelNumber;
    savedAnalytics["level_name"] = std::to_string(levelNumber) + "_level";
    savedAnalytics["level_type"] = inventory->IsNextExtraLevel() ? "bonus" : "normal";
    savedAnalytics["creme_id"] = creams.empty() ? std::string() : ToAnalyticsId(creams.back());
    savedAnalytics["valve_id"] = ToAnalyticsId(inventory->ValveName().value_or(std::string()));
    savedAnalytics["confiture_id"] = confiture && !confiture->empty() ? ToAnalyticsId(*confiture) : "none";

    // Stored before the event goes out, so that a game closed during the level can still report it
    // at the next start.
    CustomPrefs::SetString(ANALYTICS_PREFS_KEY, Vorn::JsonHelper::ToJSON(savedAnalytics), false);
    SendEvent("level_start", savedAnalytics);
    timeStart = Engine::Time::time();
}

void Env::SendFinish(const std::string& result, int32_t stars, int32_t mistakes, int32_t progress,
                     int32_t reward) {
    if (savedAnalytics.Count() == 0) {
        const std::string text = CustomPrefs::GetString(ANALYTICS_PREFS_KEY);
        savedAnalytics =
            text.empty() ? Vorn::Dictionary() : ReadStoredContext(text).value_or(Vorn::Dictionary());
    }
    // Works on a copy, so that the result fields do not end up in the saved context.
    Vorn::Dictionary parameters = savedAnalytics;
    parameters["result"] = result;
    // The cast drops the fraction: 12.9 seconds are sent as 12.
    parameters["time"] = static_cast<int64_t>(Engine::Time::time() - timeStart);
    parameters["soft_reward"] = reward;
    parameters["progress"] = progress;
    parameters["stars"] = stars;
    parameters["mistakes"] = mistakes;
    parameters["continue"] = continues;
    SendEvent("level_finish", std::move(parameters));

    // With no stored context CheckFinish returns early, so the level is not closed twice.
    CustomPrefs::SetString(ANALYTICS_PREFS_KEY, "", false);
    continues = 0;
}

void Env::SendResultWindow(const std::string& levelResult, const std::string& action, int32_t softReward,
                           int32_t /*starsReward*/) {
    // The player's action goes out as result and the level's own outcome as level_result; the star
    // reward is not sent.
    SendEvent(
        "result_window",
        Vorn::Dictionary{{"result", action}, {"level_result", levelResult}, {"soft_reward", softReward}});
}

void Env::SendPopup(const std::string& id, const std::string& reason, const std::string& result) {
    SendEvent("pop_up", Vorn::Dictionary{{"pop_up_id", id}, {"show_reason", reason}, {"result", result}});
}

void Env::SendSettings(const std::string& action) {
    SendEvent("settings", Vorn::Dictionary{{"action", action}});
}

void Env::SendWindow(const std::string& id) {
    SendEvent("open_window", Vorn::Dictionary{{"window_id", id}});
}

void Env::SendTechnical(int32_t step, const std::string& id) {
    // Pads steps below 10 to two digits: step 3 with id menu gives 03_menu, step 12 gives 12_menu.
    const std::string stepName = (step < 10 ? "0" : "") + std::to_string(step) + "_" + id;
    // The stored step only moves forward: with 5 stored, step 7 is sent with first_start true and
    // stores 7, while a later step 4 is sent with false and leaves 7.
    const int32_t highestStep = dataTechnicalStep.Value();
    SendEvent("technical", Vorn::Dictionary{{"step_name", stepName}, {"first_start", highestStep < step}});
    if (dataTechnicalStep.Value() < step) {
        dataTechnicalStep.SetValue(step);
    }
}

Vorn::Dictionary Env::GetGlobalParameters() {
    return GameEvents::GlobalParameters();
}

void Env::SendEvent(const std::string& eventName, Vorn::Dictionary parameters) {
    GameEvents::Send(eventName, std::move(parameters));
}

std::string Env::ToAnalyticsId(std::string_view name) {
    return GameEvents::ToAnalyticsId(name);
}

std::optional<Vorn::Dictionary> Env::ReadStoredContext(const std::string& text) {
    std::optional<Vorn::Dictionary> context = Vorn::JsonHelper::FromJSON(text);
    if (!context) {
        // The text is set aside before it is cleared, so it stays available while later starts no
        // longer try to read it.
        CustomPrefs::SetString(ANALYTICS_BACKUP_PREFS_KEY, text, false);
        CustomPrefs::SetString(ANALYTICS_PREFS_KEY, "", false);
        Engine::Log::Error("The stored level context cannot be read; it is kept under \"" +
                           std::string(ANALYTICS_BACKUP_PREFS_KEY) + "\" and no level is pending");
    }
    return context;
}
