/*
 * Boots a small fixture scene and follows the start from the start-up object through the service
 * queue to the first room, then checks that object and the loader on their own when built in code.
 * The queue runs one service whose static mode decides whether it completes, warns, fails or
 * waits, while the rooms and the analytics hub record what was reached and in which order. Tests
 * choose the mode or fill the preferences before ColdStart and read the recorders after it.
 * EndProcess drops the shell's state but keeps the preferences store, so one test can go through a
 * first and a later start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/advertising/AdvertisingManagerSettings.h"
#include "ads_analytics/advertising/IAdvertisingService.h"
#include "ads_analytics/analytics/AnalyticsManagerSettings.h"
#include "ads_analytics/attribution/AppsFlyerAnalyticsServiceImplementor.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/TypeInfo.h"
#include "engine/player/Player.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/QualitySettings.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/SystemInfo.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "framework/debug/CustomDebug.h"
#include "framework/events/EventDispatcher.h"
#include "framework/events/PrivacyPersonalDataDeletingDetected.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/initialization/InitQueueServiceAttribute.h"
#include "framework/initialization/InitializationQueueConfiguration.h"
#include "framework/ioc/ServiceDescriptor.h"
#include "framework/services/Services.h"
#include "shell/ShellState.h"
#include "shell/advertising/AdvertisingAbTestData.h"
#include "shell/advertising/AdvertisingNecessaryInfo.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/configs/GlobalConfig.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/GameplayControllerBase.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/Room.h"
#include "shell/rooms/RoomManager.h"
#include "shell/sound/SoundHelper.h"
#include "shell/startup/LoaderScreen.h"
#include "shell/startup/Starter.h"
#include "shell/startup/StartupRegistration.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIOverlay.h"
#include "shell/vorn/BehaviourBase.h"
#include "shell/vorn/StaticContainer.h"
#include "tests/shell/EnvTestSupport.h"

namespace ShellStartupTest {

using Modules::General::CustomDebug;
using Modules::General::Services;
using Modules::General::InitializationQueue::IInitializableService;
using Modules::General::InitializationQueue::InitializationQueueConfiguration;
using Modules::General::InitializationQueue::InitQueueServiceAttribute;
using Modules::General::ServicesInitialization::InitializationStatus;
namespace Abstraction = Modules::General::Abstraction;
namespace Ioc = Modules::Tessel::Ioc;

// The one service of the fixture's start-up queue: it reports as the test asks, and notes what the
// start-up had done by the time it was started.
class ReportingService : public virtual IInitializableService {
public:
    // Success, Warning and Failed report inside InitializeService itself; Later reports nothing
    // until CompletePending is called.
    enum class Mode { Success, Warning, Failed, Later };

    // Static, because the queue makes the service from its registered type and the tests never
    // hold the instance. A test sets the mode before ColdStart, as it is read when the service
    // starts.
    static inline Mode mode = Mode::Success;
    static inline int32_t started = 0;
    // This and the next flag are snapshots from the moment the service starts. They prove what
    // came before the queue, which a look at the end of the start could not.
    static inline bool inventoryStoredAtStart = false;
    static inline bool settingsRegisteredAtStart = false;
    // The completions of services that report later, oldest first.
    static inline std::vector<Engine::Action<>> pending;

    // Statics outlive a test, so SetUp calls this each time. A completion left in pending would
    // otherwise be run by a later test's CompletePending.
    static void Reset() {
        mode = Mode::Success;
        started = 0;
        inventoryStoredAtStart = false;
        settingsRegisteredAtStart = false;
        pending.clear();
    }

    // Completes every service that reports later, including those that start because of it.
    static void CompletePending() {
        while (!pending.empty()) {
            // The action is copied and taken off the list before it is called. Calling it may
            // start another service that appends to pending, which could move the elements under a
            // reference; the loop then picks up the new entry as well.
            const Engine::Action<> next = pending.front();
            pending.erase(pending.begin());
            next();
        }
    }

    void InitializeService(
        Ioc::IServiceContainer&, Engine::Action<> onComplete,
        Engine::Action<std::shared_ptr<IInitializableService>, InitializationStatus> onError) override {
        // Counted before anything is reported, so the reload test can tell whether the queue ran a
        // second time.
        ++started;
        inventoryStoredAtStart = Engine::PlayerPrefs::HasKey(Inventory::INVENTORY_PREFS_KEY);
        settingsRegisteredAtStart =
            Services::GetService<Abstraction::IAnalyticsManagerSettings>() != nullptr &&
            Services::GetService<Abstraction::IAdvertisingManagerSettings>() != nullptr;
        // onError takes the service as its interface, hence the cast. shared_from_this requires
        // that the object is already owned by a shared_ptr.
        const auto self = std::dynamic_pointer_cast<IInitializableService>(shared_from_this());
        switch (mode) {
            case Mode::Success:
                onComplete();
                break;
            case Mode::Warning:
                onError(self, InitializationStatus::Warning);
                break;
            case Mode::Failed:
                onError(self, InitializationStatus::Failed);
                break;
            case Mode::Later:
                // A copy is stored, so the completion can still be called after this method has
                // returned.
                pending.push_back(onComplete);
                break;
        }
    }
};

// The rooms of the fixture note their entries and how many technical steps had been sent by then.
class RecordingRoom : public Room {
public:
    static inline std::vector<std::string> entered;
    static inline size_t technicalStepsAtEntry = 0;
    // Static like the lists, since the room manager makes the rooms. It shares the fixture's hub
    // and is null outside a test, in which case the entry notes 0 steps.
    static inline std::shared_ptr<EnvTest::RecordingAnalytics> hub;

    void OnEnter(const std::shared_ptr<RoomContext>& context) override {
        Room::OnEnter(context);
        // The name follows the object's real type, so FirstRoom and SecondRoom share this method
        // and still leave different names.
        entered.push_back(Engine::TypeRegistry::Of(this)->FullName());
        technicalStepsAtEntry = hub ? hub->Named("technical").size() : 0;
    }
};
// The two rooms add nothing; they are separate types so that a switch by type can be seen in the
// recorded names.
class FirstRoom : public RecordingRoom {};
class SecondRoom : public RecordingRoom {};

// Adds the fixture's types to those of the start-up. Names must agree with the fixture data: the
// three strings given for the service make up the "ShellStartupTest.ReportingService,
// ShellStartupTests" that ColdStart expects in the queue's binding.
void RegisterTestTypes() {
    using Engine::TypeRegistry;
    RegisterStartupTypes();
    TypeRegistry::Register<ReportingService>("ShellStartupTest", "ReportingService", "ShellStartupTests")
        .Interface<IInitializableService>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(0);
    TypeRegistry::Register<RecordingRoom>("ShellStartupTest", "RecordingRoom", "ShellStartupTests")
        .Base<Room>()
        .Constructor<>();
    TypeRegistry::Register<FirstRoom>("ShellStartupTest", "FirstRoom", "ShellStartupTests")
        .Base<RecordingRoom>()
        .Constructor<>();
    TypeRegistry::Register<SecondRoom>("ShellStartupTest", "SecondRoom", "ShellStartupTests")
        .Base<RecordingRoom>()
        .Constructor<>();
}

// A fresh process state, preferences store and analytics hub over the fixture data, whose main scene
// holds a start-up object and a loader, and whose start-up queue runs one ReportingService.
class Startup : public ShellFixture {
protected:
    static inline const std::filesystem::path kFixtureRoot =
        std::filesystem::path(CREAMLINE_TEST_DATA) / "Startup";

    // Prepares everything but does not boot. That is left to the test, which can first choose the
    // service's mode, and some tests never boot the scene at all.
    void SetUp() override {
        ShellFixture::SetUp();
        RegisterTestTypes();
        store = std::make_shared<Engine::MemoryPrefsStore>();
        Engine::PlayerPrefs::SetStore(store);
        hub = std::make_shared<EnvTest::RecordingAnalytics>();
        // The rooms count steps in the same hub that the start-up reports to, so the number noted
        // at an entry places it among the steps.
        RecordingRoom::hub = hub;
        RecordingRoom::entered.clear();
        ReportingService::Reset();
        Engine::Resources::SetRoot(kFixtureRoot);
        StartProcess();
    }

    void TearDown() override {
        ShellFixture::TearDown();
        // The static pointer would otherwise keep this test's hub alive and let later rooms count
        // in it.
        RecordingRoom::hub = nullptr;
        Engine::Resources::SetRoot(CREAMLINE_SOURCE_DIR "/assets");
    }

    // What a new process of this suite has before the host boots: the main thread, the analytics hub and
    // a sink for the framework's log.
    void StartProcess() {
        // Also called by EndProcess, because these settings belong to the process and not to the
        // fixture object. The hub is the same one each time, so events pile up until they are
        // cleared.
        Engine::MainThread::Set();
        Vorn::StaticContainer::Set(Vorn::StaticType::Analytics, hub);
        CustomDebug::SetSink([this](Engine::LogLevel level, std::string_view text, const Engine::Object*) {
            if (level == Engine::LogLevel::Error) {
                debugErrors.emplace_back(text);
            }
        });
    }

    // Boots the fixture's main scene as the host does and runs the two frames of the start: the scene
    // wakes at the end of the first, the start-up object starts in the second and runs at its end.
    void ColdStart() {
        // The queue is checked before the boot, so wrong fixture data fails here with a plain
        // message. A failed ASSERT returns from this helper only, and the calling test goes on.
        const auto& bindings = InitializationQueueConfiguration::Instance()->ServiceBindings();
        ASSERT_EQ(bindings.size(), 1u);
        ASSERT_EQ(bindings[0].serviceClass, "ShellStartupTest.ReportingService, ShellStartupTests");
        ASSERT_TRUE(player.Boot("Main"));
        player.RunFrames(2);
    }

    // The process ends (its Env, scene objects and statics with it) and a new one starts; the preferences
    // store stays.
    void EndProcess() {
        // The reset has to come first, as StartProcess puts the hub and the log sink into the
        // state it leaves.
        ResetShellState();
        StartProcess();
        // Cleared so that the next start is judged by its own steps and rooms. The service's
        // statics and debugErrors are not touched and carry over.
        hub->events.clear();
        RecordingRoom::entered.clear();
    }

    struct Step {
        std::string name;
        bool firstStart;
    };
    std::vector<Step> TechnicalSteps() const {
        std::vector<Step> steps;
        for (const auto& event : hub->Named("technical")) {
            // A value that does not cast becomes an empty name or false. An empty name then shows
            // up as a difference when the list is compared with kAllSteps.
            steps.push_back({event.data.at("step_name").Cast<std::string>().value_or(""),
                             event.data.at("first_start").Cast<bool>().value_or(false)});
        }
        return steps;
    }
    // Names alone, in the order sent, so one comparison with kAllSteps checks number, order and
    // spelling.
    std::vector<std::string> TechnicalStepNames() const {
        std::vector<std::string> names;
        for (const Step& step : TechnicalSteps()) {
            names.push_back(step.name);
        }
        return names;
    }

    static Engine::Ref<Engine::GameObject> Find(const std::string& name) {
        return Engine::GameObject::Find(name);
    }
    // The loader's backdrop and splash objects, which the fixture scene starts inactive.
    static bool LoaderShown() {
        const Engine::Ref<Engine::GameObject> loader = Find("LoaderScreen");
        const Engine::Ref<LoaderScreen> screen = loader->GetComponent<LoaderScreen>();
        // One picture still active is enough to count as shown, so a false answer means that both
        // are hidden.
        return screen->backImage->gameObject().activeSelf() || screen->loaderImage->gameObject().activeSelf();
    }

    // A start-up object made in code over a loader, outside any scene file; an inactive one never starts.
    Engine::Ref<Starter> MakeStarter(bool active = true) {
        // Made once and shared by the starters of a test, which may make several.
        if (!balance) {
            balance = Engine::ScriptableObject::CreateInstance<BalanceData>();
        }
        const Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create("Starter");
        // Done before the component is added, so an inactive starter is at no moment active with
        // its component on it.
        object->SetActive(active);
        const Engine::Ref<Starter> starter = object->AddComponent<Starter>();
        starter->balanceData = balance;
        // Only the two pictures are set on this loader. The layout elements stay unset, unlike in
        // the Loader fixture further down.
        starter->loaderScreen = Engine::GameObject::Create("Loader")->AddComponent<LoaderScreen>();
        starter->loaderScreen->backImage = Engine::GameObject::Create("Back")->AddComponent<Engine::Image>();
        starter->loaderScreen->loaderImage =
            Engine::GameObject::Create("Splash")->AddComponent<Engine::Image>();
        return starter;
    }

    // Looks for the whole text of a logged error, not for a part of it.
    bool DebugErrorLogged(const std::string& text) const {
        return std::find(debugErrors.begin(), debugErrors.end(), text) != debugErrors.end();
    }

    Engine::Player player;
    std::shared_ptr<Engine::MemoryPrefsStore> store;
    std::shared_ptr<EnvTest::RecordingAnalytics> hub;
    std::vector<std::string> debugErrors;
    std::shared_ptr<BalanceData> balance;
    Engine::LogCapture log;
};

// The order is part of the check. A queue that waits or fails is compared with the same four
// steps, so the last one does not mean that the queue has finished.
const std::vector<std::string> kAllSteps{"01_starter_awake_begin", "02_loader_screen_show", "03_env_created",
                                         "04_starter_initialized"};

TEST_F(Startup, AFirstColdStartSavesTheFreshRecordBeforeTheQueueAndSendsFourFirstStartSteps) {
    ColdStart();

    ASSERT_TRUE(Env::Instance());
    const std::vector<Step> steps = TechnicalSteps();
    EXPECT_EQ(TechnicalStepNames(), kAllSteps);
    for (const Step& step : steps) {
        EXPECT_TRUE(step.firstStart) << step.name;
    }
    EXPECT_TRUE(ReportingService::inventoryStoredAtStart);
    EXPECT_TRUE(ReportingService::settingsRegisteredAtStart);
    // The queue completed within Initialize, so the first room was entered before the fourth step.
    EXPECT_EQ(RecordingRoom::entered, std::vector<std::string>{"ShellStartupTest.FirstRoom"});
    // Steps 01 to 03 had been sent when the room was entered; 04 follows once Initialize is done.
    EXPECT_EQ(RecordingRoom::technicalStepsAtEntry, 3u);
    EXPECT_TRUE(Env::Instance()->Sound());
    // LoadGame hid the loader (no fade in the fixture) and removed the start-up object in the same frame.
    EXPECT_FALSE(LoaderShown());
    EXPECT_FALSE(Find("Starter"));
    EXPECT_FALSE(Find("StarterCamera"));
}

TEST_F(Startup, ALaterColdStartUsesTheStoredRecordWithoutSavingItAndSendsNoFirstStart) {
    ColdStart();
    // Index 2 marks the record, so the second start can be seen to have read it and not to have
    // begun with a fresh one.
    Env::Instance()->Inventory()->SetCurrentLevelIndex(2);
    Env::Instance()->Inventory()->Save();
    // Stored with a leading blank, which any save of the record would drop.
    const std::string stored = " " + Engine::PlayerPrefs::GetString(Inventory::INVENTORY_PREFS_KEY);
    Engine::PlayerPrefs::SetString(Inventory::INVENTORY_PREFS_KEY, stored);
    EndProcess();

    ColdStart();

    ASSERT_TRUE(Env::Instance());
    EXPECT_EQ(TechnicalStepNames(), kAllSteps);
    for (const Step& step : TechnicalSteps()) {
        EXPECT_FALSE(step.firstStart) << step.name;
    }
    EXPECT_EQ(Env::Instance()->Inventory()->CurrentLevelIndex(), 2);
    // Equality includes the leading blank. Reading must accept the blank, as the level index above
    // shows, and nothing may have written the record since.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Inventory::INVENTORY_PREFS_KEY), stored);
}

TEST_F(Startup, InitializeRegistersTheAnalyticsAndAdSettingsTheQueueServicesRead) {
    ColdStart();

    // The settings are fetched through the service lookup, the same way ReportingService finds
    // them when the queue starts it.
    const auto analytics = Services::GetService<Abstraction::IAnalyticsManagerSettings>();
    ASSERT_TRUE(analytics);
    ASSERT_EQ(analytics->Services().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<Modules::Analytics::AppsFlyerAnalyticsServiceImplementor>(
        analytics->Services()[0]));

    const auto advertising = Services::GetService<Abstraction::IAdvertisingManagerSettings>();
    ASSERT_TRUE(advertising);
    std::vector<std::string> serviceNames;
    for (const auto& service : advertising->AdServices()) {
        serviceNames.push_back(service->ServiceName());
    }
    // The order of the list is checked along with the names.
    EXPECT_EQ(serviceNames, (std::vector<std::string>{"max", "editor"}));
    EXPECT_TRUE(std::dynamic_pointer_cast<Code::Advertising::AdvertisingNecessaryInfo>(
        advertising->AdvertisingInfo()));
    ASSERT_EQ(advertising->AbTestData().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<AdvertisingAbTestData>(advertising->AbTestData()[0]));
    // The start-up gives neither availability parameters nor placements, so code that reads these
    // settings has to cope with their absence.
    EXPECT_FALSE(advertising->AdAvailabilityParameters());
    EXPECT_FALSE(advertising->AdvertisingPlacements());
}

TEST_F(Startup, AQueueThatCompletesOnALaterFrameLoadsTheGameThenAndKeepsTheLoaderUpUntil) {
    ReportingService::mode = ReportingService::Mode::Later;
    ColdStart();

    // All four steps are out although the queue is still waiting: the fourth follows the
    // Initialize call and not the end of the queue.
    EXPECT_EQ(TechnicalStepNames(), kAllSteps);
    EXPECT_TRUE(RecordingRoom::entered.empty());
    EXPECT_TRUE(LoaderShown());
    EXPECT_TRUE(Find("Starter"));
    EXPECT_TRUE(Find("StarterCamera")->GetComponent<Engine::Camera>()->enabled());
    // The sound module comes with the end of the queue, like the first room, so code that runs
    // earlier must not count on it.
    EXPECT_FALSE(Env::Instance()->Sound());

    ReportingService::CompletePending();
    // By the end of one frame after the completion the room is entered, the loader hidden and the
    // start-up object gone.
    player.RunFrame();

    EXPECT_EQ(RecordingRoom::entered, std::vector<std::string>{"ShellStartupTest.FirstRoom"});
    EXPECT_TRUE(Env::Instance()->Sound());
    EXPECT_FALSE(LoaderShown());
    EXPECT_FALSE(Find("Starter"));
}

TEST_F(Startup, AServiceReportingWarningIsLoggedAndTheStartGoesOn) {
    ReportingService::mode = ReportingService::Mode::Warning;
    ColdStart();

    // A warning arrives through onError just as a failure does and is logged with the same words,
    // but the queue goes on and the game loads. The text is matched letter for letter.
    EXPECT_TRUE(DebugErrorLogged("Error has occured while initialization: Warning"));
    EXPECT_EQ(RecordingRoom::entered, std::vector<std::string>{"ShellStartupTest.FirstRoom"});
    EXPECT_FALSE(LoaderShown());
    EXPECT_FALSE(Find("Starter"));
}

TEST_F(Startup, AServiceReportingFailedIsLoggedAndLeavesTheGameOnTheLoader) {
    ReportingService::mode = ReportingService::Mode::Failed;
    ColdStart();
    // 30 frames more than the start needs, to show that the game does not load late after a
    // failure.
    player.RunFrames(30);

    EXPECT_TRUE(DebugErrorLogged("Error has occured while initialization: Failed"));
    EXPECT_EQ(TechnicalStepNames(), kAllSteps);
    EXPECT_TRUE(RecordingRoom::entered.empty());
    EXPECT_TRUE(LoaderShown());
    EXPECT_TRUE(Find("Starter"));
}

TEST_F(Startup, AReloadedMainSceneHandsOverToTheSceneLoaderWithoutStepsOrASecondEnv) {
    ColdStart();
    // Env, provider and service count are kept from the first start to compare with after the
    // reload. Holding the old provider also keeps its address in use, so a new one cannot be
    // mistaken for it.
    const std::shared_ptr<Env> env = Env::Instance();
    const std::shared_ptr<BalanceDataProvider> provider = BalanceDataProvider::Instance();
    const int32_t servicesStarted = ReportingService::started;
    // After this, a technical step in the hub can only come from the reload. The list of entered
    // rooms is kept on purpose and shows both.
    hub->events.clear();
    bool finished = false;

    ASSERT_TRUE(env->Rooms()->SwitchToRoom<SecondRoom>(true, nullptr, [&finished] { finished = true; }));
    // The switch ends over several frames and reports through the callback. The limit of 20 makes
    // a switch that never ends fail the test instead of hanging it.
    ASSERT_TRUE(player.RunUntil([&finished] { return finished; }, 20));

    EXPECT_EQ(Env::Instance(), env);
    EXPECT_TRUE(hub->Named("technical").empty());
    EXPECT_EQ(RecordingRoom::entered,
              (std::vector<std::string>{"ShellStartupTest.FirstRoom", "ShellStartupTest.SecondRoom"}));
    // The new scene's loader was never shown, and the provider was made again over the same asset.
    EXPECT_FALSE(LoaderShown());
    ASSERT_NE(BalanceDataProvider::Instance(), provider);
    EXPECT_EQ(BalanceDataProvider::Instance()->balanceData, provider->balanceData);
    // Two frames are what a whole start takes in ColdStart, so a second run of the queue would
    // have raised the service count by now.
    player.RunFrames(2);
    EXPECT_FALSE(Find("Starter"));
    EXPECT_EQ(ReportingService::started, servicesStarted);
}

TEST_F(Startup, TheQualityLevelIsHighOnlyAboveBothMemoryThresholds) {
    Env::Create(GlobalConfig::LoadSelf());
    struct Case {
        int32_t graphicsMemory;
        int32_t systemMemory;
        int32_t quality;
    };
    // Both limits are exclusive: 1000 graphics with 4000 system stays at 0, and so does 4000 with
    // 3000, while 1001 with 3001 is the first pair above both and gives 1. The last case lies
    // below both.
    for (const Case& c :
         {Case{1000, 4000, 0}, Case{1001, 3001, 1}, Case{4000, 3000, 0}, Case{512, 1024, 0}}) {
        Engine::SystemInfo::SetGraphicsMemorySize(c.graphicsMemory);
        Engine::SystemInfo::SetSystemMemorySize(c.systemMemory);
        // 2 is not among the expected results, so an Init that left the level alone would fail
        // every case.
        Engine::QualitySettings::SetQualityLevel(2);

        // Init is called directly and no frame runs, so the level must be set within the call.
        MakeStarter()->Init();

        EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), c.quality)
            << c.graphicsMemory << " MB graphics, " << c.systemMemory << " MB system";
    }
}

// The user's personal data was deleted while the start-up object lives, in the gameplay room or another.
TEST_F(Startup, PersonalDataDeletionFreezesTheGameUnderAGreyOverlayWithoutSound) {
    for (const bool inGameplay : {true, false}) {
        SCOPED_TRACE(inGameplay ? "in the gameplay room" : "in another room");
        Env::Create(GlobalConfig::LoadSelf());
        // The reference holds until EndProcess at the end of the round, which takes the Env away;
        // the next round makes its own.
        Env& env = *Env::Instance();
        // Called by hand, since no start-up queue runs in this test, and before the sound and the
        // rooms are used.
        env.PostInitialize();
        env.Sound()->SetIsSoundEnabled(true);
        if (inGameplay) {
            env.Rooms()->SwitchToRoom<GameplayRoom>(false, nullptr, {});
        } else {
            env.Rooms()->SwitchToRoom<FirstRoom>(false, nullptr, {});
        }
        // Set in both rounds, so the check below can tell a flag that was cleared from one that
        // was never set.
        GameplayControllerBase::SetIsGameplayActive(true);
        // Inactive, so it does not start by itself and what follows comes from the handler alone.
        const Engine::Ref<Starter> starter = MakeStarter(false);

        starter->AdvertisingNecessaryInfo_OnPersonalDataDeletingDetect();

        const auto overlay = env.UI()->Overlay().CurrentActiveOverlay();
        ASSERT_TRUE(overlay);
        EXPECT_EQ(overlay->Owner(), Engine::Ref<Engine::Object>(starter));
        EXPECT_EQ(overlay->Color(), (Engine::Color{0.16f, 0.16f, 0.16f, 0.5f}));
        EXPECT_TRUE(overlay->Immediately());
        EXPECT_FALSE(env.Sound()->IsSoundEnabled());
        // Gameplay is stopped only when the current room is the gameplay room; in another room the
        // flag keeps the true set above.
        EXPECT_EQ(GameplayControllerBase::IsGameplayActive(), !inGameplay);
        // The game stops once the overlay has reached its colour, and nothing lets it go on.
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
        player.RunFrames(3);
        EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
        EXPECT_TRUE(env.UI()->Overlay().CurrentActiveOverlay());

        EndProcess();
    }
}

TEST_F(Startup, TheDeletionHandlerIsFollowedOnlyWhileTheStartUpObjectLives) {
    ColdStart();
    Env& env = *Env::Instance();

    // The cold start has already removed the start-up object, so its handler no longer answers.
    // The three frames are the number after which the previous test finds the clock stopped.
    Modules::Tessel::Ioc::EventDispatcher::Dispatch(
        std::make_shared<Abstraction::PrivacyPersonalDataDeletingDetected>());
    player.RunFrames(3);

    EXPECT_FALSE(env.UI()->Overlay().CurrentActiveOverlay());
    EXPECT_TRUE(env.Sound()->IsSoundEnabled());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

// A loader made in code: a backdrop and a splash picture, each with a layout element, hidden.
class Loader : public Startup {
protected:
    void SetUp() override {
        Startup::SetUp();
        // Width and height differ, so swapping them in the backdrop's layout would be noticed.
        Engine::Screen::SetResolution(720, 1280);
        loader = Engine::GameObject::Create("Loader")->AddComponent<LoaderScreen>();
        for (const char* name : {"Back", "Splash"}) {
            const Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create(name);
            object->transform().SetParent(&loader->transform());
            // Hidden from the beginning, so that Show has to switch both pictures on.
            object->SetActive(false);
            const Engine::Ref<Engine::Image> image = object->AddComponent<Engine::Image>();
            const Engine::Ref<Engine::LayoutElement> layout = object->AddComponent<Engine::LayoutElement>();
            if (std::string(name) == "Back") {
                loader->backImage = image;
                loader->backLayoutElement = layout;
            } else {
                loader->loaderImage = image;
                loader->loaderLayoutElement = layout;
            }
        }
        // Counts the calls instead of setting a flag, because a second report of the same hiding
        // would be a mistake the tests have to see.
        loader->OnLoaderHide.Add([this] { ++hidden; });
    }

    // One frame of a chosen length, which lets a test stop at an exact point of the fade.
    static void Frame(double seconds) {
        Engine::Time::BeginFrame(seconds);
        Engine::SceneRuntime::RunFrame();
    }

    // Shown and Hidden are not opposites: with only one picture active both are false, so each of
    // them demands the same state of both pictures.
    bool Shown() const {
        return loader->backImage->gameObject().activeSelf() && loader->loaderImage->gameObject().activeSelf();
    }
    bool Hidden() const {
        return !loader->backImage->gameObject().activeSelf() &&
               !loader->loaderImage->gameObject().activeSelf();
    }

    Engine::Ref<LoaderScreen> loader;
    int hidden = 0;
};

TEST_F(Loader, ShowCoversTheScreenWithAnOpaqueSplashOnBlack) {
    // Both pictures start with colours that Show must replace, a transparent splash and a faint
    // red backdrop; otherwise the check could pass without Show setting them.
    loader->loaderImage->SetColor(Engine::Color{1, 1, 1, 0});
    loader->backImage->SetColor(Engine::Color{1, 0, 0, 0.2f});

    loader->Show();

    EXPECT_TRUE(Shown());
    EXPECT_EQ(loader->loaderImage->color(), Engine::Color::white());
    EXPECT_EQ(loader->backImage->color(), Engine::Color::black());
    EXPECT_EQ(loader->backLayoutElement->preferredWidth(), 720.0f);
    EXPECT_EQ(loader->backLayoutElement->preferredHeight(), 1280.0f);
    // Without a splash texture the picture keeps its own size.
    EXPECT_EQ(loader->loaderLayoutElement->preferredWidth(), -1.0f);
}

TEST_F(Loader, AShowTakesTheSplashSizeWhenThePictureHasATexture) {
    const auto splash = Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(1080, 1920),
                                               Engine::Rect{0, 0, 1080, 1920}, {0.5f, 0.5f});
    loader->loaderImage->SetSprite(splash);

    loader->Show();

    // The expected size comes from the loader's own helper. What is checked is that Show hands it
    // on to the layout element, not how it is worked out.
    const Engine::Vector2 size = loader->SplashHelper().SplashSize();
    EXPECT_EQ(loader->loaderLayoutElement->preferredWidth(), size.x);
    EXPECT_EQ(loader->loaderLayoutElement->preferredHeight(), size.y);
}

TEST_F(Loader, WithoutAFadeDurationHideEndsAtOnce) {
    loader->fadeDuration = 0.0f;
    loader->Show();

    loader->Hide();

    // No frame has run: without a duration, Hide switches the pictures off and reports within the
    // call.
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(hidden, 1);
}

TEST_F(Loader, HideFadesBothPicturesTogetherThenHidesThemOnce) {
    loader->fadeDuration = 0.5f;
    loader->Show();

    loader->Hide();
    // Half of the 0.5 s fade. The alpha is only required to lie between 0 and 1, so the test does
    // not depend on the shape of the fade; the backdrop must match the splash.
    Frame(0.25);

    EXPECT_TRUE(Shown());
    EXPECT_EQ(hidden, 0);
    const float splashAlpha = loader->loaderImage->color().a;
    EXPECT_GT(splashAlpha, 0.0f);
    EXPECT_LT(splashAlpha, 1.0f);
    EXPECT_FLOAT_EQ(loader->backImage->color().a, splashAlpha);

    // 0.25 and 0.3 make 0.55 s, just past the end of the fade. One more frame after that shows
    // that the report is not repeated.
    Frame(0.3);

    EXPECT_TRUE(Hidden());
    EXPECT_EQ(hidden, 1);
    Frame(0.3);
    EXPECT_EQ(hidden, 1);
}

}  // namespace ShellStartupTest
