/*
 * Takes the game from the first frame of the main scene to its first room. Start defers to Init,
 * which either hands a reloaded scene to the existing Env or builds Env and calls Initialize. From
 * there control passes to the initialization queue, whose completion callback attaches the ad
 * listeners, finishes Env and calls LoadGame. One AdvertisingNecessaryInfo object runs through all
 * of this: it is given to the ad settings before the queue starts and listened to after the queue
 * has completed. Callbacks that can outlive the starter hold it by Ref and test it first.
 */
#include "shell/startup/Starter.h"

#include <string>
#include <utility>
#include <vector>

#include "ads_analytics/advertising/AdvertisingManagerSettings.h"
#include "ads_analytics/analytics/AnalyticsManagerSettings.h"
#include "ads_analytics/attribution/AppsFlyerAnalyticsServiceImplementor.h"
#include "ads_analytics/attribution/ZqAppsFlyerSettings.h"
#include "ads_analytics/mediation/MaxAdvertisingServiceImplementor.h"
#include "ads_analytics/simulated/AdvertisingEditorSettings.h"
#include "ads_analytics/simulated/EditorAdvertisingServiceImplementor.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Color.h"
#include "engine/runtime/QualitySettings.h"
#include "engine/runtime/SystemInfo.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "framework/debug/CustomDebug.h"
#include "framework/initialization/InitializationQueue.h"
#include "framework/initialization/InitializationQueueConfiguration.h"
#include "framework/prefs/CustomPrefs.h"
#include "framework/services/Services.h"
#include "shell/advertising/AdvertisingAbTestData.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/configs/GlobalConfig.h"
#include "shell/env/Env.h"
#include "shell/env/UserActivityChecker.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/GameplayControllerBase.h"
#include "shell/rooms/RoomManager.h"
#include "shell/rooms/SceneManager.h"
#include "shell/sound/SoundHelper.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIOverlay.h"

namespace {

using Modules::General::CustomDebug;
using Modules::General::CustomPrefs;
using Modules::General::Services;
using Modules::General::InitializationQueue::InitializationQueue;
using Modules::General::InitializationQueue::InitializationQueueConfiguration;
namespace Abstraction = Modules::General::Abstraction;

// Devices with more memory than both thresholds (in megabytes) get the higher quality level.
constexpr int32_t HighQualityGraphicsMemory = 1000;
constexpr int32_t HighQualitySystemMemory = 3000;

// The grey that covers the frozen game once the user's personal data was deleted.
constexpr Engine::Color PersonalDataDeletedOverlay{0.16f, 0.16f, 0.16f, 0.5f};

}  // namespace

// Made with the object, so that Initialize and Initialization_OnInitialized work on the same
// instance.
Starter::Starter()
    : advertisingNecessaryInfo(std::make_shared<Code::Advertising::AdvertisingNecessaryInfo>()) {}

void Starter::Start() {
    StartCoroutine(InitAtEndOfFrame(Engine::RefTo(this)));
}

// Static, with the starter passed as a Ref, because the object may be gone by the time the
// coroutine resumes; Init is then skipped.
Engine::Routine Starter::InitAtEndOfFrame(Engine::Ref<Starter> self) {
    co_await Engine::WaitForEndOfFrame{};
    if (self) {
        self->Init();
    }
}

void Starter::Init() {
    BalanceDataProvider::Create(balanceData.Lock());
    // Both comparisons are strict and both must hold: 2000 MB of graphics memory with 4000 MB of
    // system memory gives level 1, while the same graphics memory with exactly 3000 MB gives level
    // 0.
    const bool highQuality = Engine::SystemInfo::graphicsMemorySize() > HighQualityGraphicsMemory &&
                             Engine::SystemInfo::systemMemorySize() > HighQualitySystemMemory;
    Engine::QualitySettings::SetQualityLevel(highQuality ? 1 : 0);

    // An Env that already exists marks a reload. Returning here keeps the services from being
    // registered and the queue from being started a second time.
    if (const std::shared_ptr<Env>& env = Env::Instance()) {
        loaderScreen->Hide();
        env->SceneManager()->OnMainSceneLoaded(*this);
        return;
    }

    Env::SendTechnical(1, "starter_awake_begin");
    // Read before the inventory is saved below, because that save creates the key and the answer
    // would then be false on every start.
    isFirstStart = !CustomPrefs::HasKey(Inventory::INVENTORY_PREFS_KEY);
    Env::SendTechnical(2, "loader_screen_show");
    loaderScreen->Show();
    std::shared_ptr<GlobalConfig> globalConfig = GlobalConfig::LoadSelf();
    if (!globalConfig) {
        // The loader names the file and what it holds; without the config nothing can be built.
        Engine::Log::Error("Starter: no GlobalConfig could be read; the game cannot start");
        return;
    }
    Env::Create(std::move(globalConfig));
    Env::SendTechnical(3, "env_created");
    if (isFirstStart) {
        // From now on the key exists, so the next cold start is not a first one.
        Env::Instance()->Inventory()->Save();
    }
    Initialize();
    Env::SendTechnical(4, "starter_initialized");
}

void Starter::Initialize() {
    auto analyticsSettings = std::make_shared<Modules::Analytics::AnalyticsManagerSettings>(
        std::vector<std::shared_ptr<Abstraction::IAnalyticsService>>{
            std::make_shared<Modules::Analytics::AppsFlyerAnalyticsServiceImplementor>(
                Modules::Analytics::ZqAppsFlyerSettings::Instance())});

    auto advertisingSettings = std::make_shared<Abstraction::AdvertisingManagerSettings>();
    advertisingSettings->SetAdServices(
        {std::make_shared<Modules::Max::MaxAdvertisingServiceImplementor>(),
         std::make_shared<Modules::Advertising::EditorAdvertisingServiceImplementor>(
             Modules::Advertising::AdvertisingEditorSettings::Instance())});
    advertisingSettings->SetAdvertisingInfo(advertisingNecessaryInfo);
    advertisingSettings->SetAbTestData({std::make_shared<AdvertisingAbTestData>()});

    // Both settings objects have to be registered before the queue is applied, since the services
    // it starts read them.
    Services::CreateServiceSingleton<Abstraction::IAnalyticsManagerSettings,
                                     Modules::Analytics::AnalyticsManagerSettings>(
        std::move(analyticsSettings));
    Services::CreateServiceSingleton<Abstraction::IAdvertisingManagerSettings,
                                     Abstraction::AdvertisingManagerSettings>(std::move(advertisingSettings));

    if (InitializationQueueConfiguration::DoesInstanceExist()) {
        // The handlers are set before Apply, so a completion or an error raised during that call
        // already finds them. Without a configuration neither handler is set, and nothing here
        // leads on to LoadGame.
        InitializationQueue::Instance()
            .SetOnComplete([self = Engine::RefTo(this)] {
                if (self) {
                    self->Initialization_OnInitialized();
                }
            })
            .SetOnError(&Starter::Initialization_OnError)
            .Apply(*InitializationQueueConfiguration::Instance());
    }
    // Does not wait for the queue to complete: the camera is enabled as soon as Apply returns, or
    // straight away when there is no configuration.
    starterCamera->SetEnabled(true);
}

void Starter::Initialization_OnInitialized() {
    advertisingNecessaryInfo->InitListeners();
    // Bound to this starter's life: once the start-up object is gone, a deletion changes nothing here.
    advertisingNecessaryInfo->OnPersonalDataDeletingDetect().Add([self = Engine::RefTo(this)] {
        if (self) {
            self->AdvertisingNecessaryInfo_OnPersonalDataDeletingDetect();
        }
    });

    Env::Instance()->PostInitialize();

    if (const std::shared_ptr<Abstraction::IAdvertisingManager> manager = Services::AdvertisingManager()) {
        // The predicate holds the manager weakly, because a manager that stores a predicate owning
        // it would keep itself alive. It answers true only while the manager exists and shows no
        // full-screen ad.
        manager->CreateInactivityTimer(
            [weakManager = std::weak_ptr<Abstraction::IAdvertisingManager>(manager)] {
                const auto alive = weakManager.lock();
                return alive != nullptr && !alive->IsFullScreenAdShowing();
            });
    } else {
        Engine::Log::Warning("Starter: no ad manager is registered; the inactivity timer is not created");
    }

    // Reached with or without an ad manager, so a missing one costs the inactivity timer but not
    // the game.
    LoadGame();
}

void Starter::Initialization_OnError(std::shared_ptr<Engine::Object> service,
                                     InitializationStatus status) {
    // A status without a registered name is reported by its number, so the message still
    // identifies it.
    const std::optional<std::string> name =
        Engine::TypeRegistry::Require<InitializationStatus>().EnumName(static_cast<int64_t>(status));
    const std::string statusName = name.value_or(std::to_string(static_cast<int32_t>(status)));
    CustomDebug::LogError("Error has occured while initialization: " + statusName);
    // The debug log above is silent in a release build; a start that stops must still say where.
    const Engine::Object* reporter = service.get();
    // Dereferencing inside typeid looks up the concrete class of the service rather than
    // Engine::Object. A null service or an unregistered type gets the general wording below.
    const Engine::TypeInfo* type = reporter ? Engine::TypeRegistry::Find(typeid(*reporter)) : nullptr;
    const std::string serviceName = type ? type->FullName() : std::string("a start-up service");
    // The status selects only the log level and the wording; this handler itself neither resumes
    // nor halts the queue.
    if (status == InitializationStatus::Warning) {
        Engine::Log::Warning("Starter: " + serviceName + " started with a warning; the start goes on");
    } else {
        Engine::Log::Error("Starter: " + serviceName + " reported " + statusName +
                           "; the start stops on the loader");
    }
}

// The room is entered while the loader still covers the screen, and only then does the fade begin.
// Destroy comes last because the lines before it still use this object's members; afterwards the
// Refs captured in the callbacks above test false.
void Starter::LoadGame() {
    UserActivityChecker::Instance()->Initialize();
    Env::Instance()->ContinueLoading();
    loaderScreen->Hide();
    Engine::Destroy(gameObject());
}

void Starter::AdvertisingNecessaryInfo_OnPersonalDataDeletingDetect() {
    const std::shared_ptr<Env>& env = Env::Instance();
    if (!env) {
        return;
    }
    // The freeze is left to the overlay's callback, so time stops when the overlay reports back
    // and not at the moment it is requested.
    env->UI()->Overlay().Set(
        Engine::Ref<Engine::Object>(Engine::RefTo(this)), PersonalDataDeletedOverlay, true,
        [](const std::shared_ptr<UIOverlay::OverlayInstance>&) { Engine::Time::SetTimeScale(0.0f); });
    // The listener is attached before PostInitialize and LoadGame run, so a deletion can arrive
    // when there is no gameplay room or sound helper yet. Each is therefore tested on its own.
    if (env->Rooms()->GameplayRoom()) {
        GameplayControllerBase::SetIsGameplayActive(false);
    }
    if (env->Sound()) {
        env->Sound()->SetIsSoundEnabled(false);
    }
}
