/*
 * Adds the game's own ad rules to the base manager. Start-up takes the settings from the
 * container, stores the tuning and player facts, listens to their events and then hands the
 * back-ends to the base. Availability parameters are small checks that read this state when asked,
 * and placements are named lists of them, some built on another placement. Show requests go
 * through TryShowAdByModule, while show and hide events update the interstitial count, the last
 * close time and the sound block, the first two of which later checks read.
 */
#include "ads_analytics/advertising/AdvertisingManager.h"

#include <limits>
#include <map>
#include <utility>

#include "ads_analytics/advertising/AdNames.h"
#include "ads_analytics/advertising/InactivityTimer.h"
#include "engine/core/Exceptions.h"
#include "framework/activity/ZqApplicationStateRegister.h"
#include "framework/contracts/IAdvertisingManagerSettings.h"
#include "framework/debug/CustomDebug.h"
#include "framework/ioc/ServiceProviderExtension.h"
#include "framework/scheduler/Scheduler.h"
#include "framework/services/Services.h"

namespace Modules::Advertising {

using General::CustomDebug;
using General::Abstraction::AdPlacementType;
using General::Abstraction::IAdvertisingManagerSettings;
using General::Abstraction::IAdvertisingNecessaryInfo;
using General::Abstraction::ICrossPromoAdvertisingAbTestData;
using Type = AdAvailabilityParameterType;

AdvertisingManager::AdvertisingManager() = default;

std::shared_ptr<General::Abstraction::IAdvertisingManager> AdvertisingManager::Instance() {
    return General::Services::AdvertisingManager();
}

// shared_from_this throws while no shared_ptr owns the object, so neither this nor a method that
// uses it may be called from the constructor.
std::shared_ptr<AdvertisingManager> AdvertisingManager::Self() {
    return std::dynamic_pointer_cast<AdvertisingManager>(shared_from_this());
}

void AdvertisingManager::InitializeService(
    Tessel::Ioc::IServiceContainer& container, Engine::Action<> onCompleteCallback,
    Engine::Action<std::shared_ptr<IInitializableService>, InitializationStatus> onErrorCallback) {
    const std::shared_ptr<AdvertisingManager> self = Self();
    // The container arrives as its registration interface, so a cast across to the provider
    // interface is needed to look anything up. A container that is not a provider ends in the same
    // Failed answer as missing settings.
    auto* provider = dynamic_cast<Tessel::Ioc::IServiceProvider*>(&container);
    const auto settings =
        provider != nullptr
            ? Tessel::Ioc::ServiceProviderExtension::GetService<IAdvertisingManagerSettings>(*provider)
            : nullptr;
    if (settings == nullptr) {
        // Nothing has been subscribed or started at this point, so there is nothing to undo.
        onErrorCallback(self, InitializationStatus::Failed);
        return;
    }

    // The handler has to know its own token to unsubscribe, but the token exists only once Add has
    // returned. Both sides therefore share a heap object: the lambda captures the pointer now and
    // reads the value that is assigned afterwards. Capturing the token by value would copy the
    // empty one.
    auto token = std::make_shared<Engine::EventToken>();
    *token = OnInitialized.Add(Engine::Action<InitializationStatus>(
        [weakSelf = std::weak_ptr<AdvertisingManager>(self), token, onCompleteCallback,
         onErrorCallback](InitializationStatus status) {
            // The handler sits in an event of the manager itself, so a strong pointer here would
            // form a cycle and keep the manager alive.
            const auto manager = weakSelf.lock();
            if (manager == nullptr) {
                return;
            }
            // Unsubscribing before the callbacks run makes the queue step report once, even if
            // OnInitialized is raised again later.
            manager->OnInitialized.Remove(*token);
            if (status == InitializationStatus::None || status == InitializationStatus::Success) {
                onCompleteCallback();
            } else if (status == InitializationStatus::Failed) {
                // The game goes on with the back-ends that did come up.
                CustomDebug::LogWarning("Advertising started without every back-end");
                onErrorCallback(manager, InitializationStatus::Warning);
            }
        }));
    // The handler above is attached first, so a status raised while Initialize is still running is
    // not missed.
    Initialize(settings->AdServices(), settings->AdvertisingInfo(), settings->AbTestData(),
               settings->AdAvailabilityParameters(), settings->AdvertisingPlacements());
}

void AdvertisingManager::Initialize(
    std::vector<std::shared_ptr<IAdvertisingService>> adServices,
    std::shared_ptr<IAdvertisingNecessaryInfo> advertisingInfo,
    std::vector<std::shared_ptr<General::Abstraction::IAdvertisingAbTestData>> abTestData,
    Parameters adAvailabilityParameters, Placements advertisingPlacements) {
    const std::shared_ptr<AdvertisingManager> self = Self();
    General::ZqApplicationStateRegister::AddOnApplicationEnteredBackground(Engine::Action<bool>::BindWeak(
        self, &AdvertisingManager::ZqApplicationStateRegister_OnApplicationEnteredBackground));

    advertisingNecessaryInfo = std::move(advertisingInfo);
    // Null facts are accepted here, but then no player event is followed, and each check that asks
    // AdvertisingNecessaryInfo() throws.
    if (advertisingNecessaryInfo != nullptr) {
        advertisingNecessaryInfo->OnPersonalDataDeletingDetect().Add(Engine::Action<>::BindWeak(
            self, &AdvertisingManager::AdvertisingNecessaryInfo_OnPersonalDataDeletingDetect));
        advertisingNecessaryInfo->OnPlayerLevelUpdate().Add(Engine::Action<int32_t>::BindWeak(
            self, &AdvertisingManager::AdvertisingNecessaryInfo_OnPlayerLevelUpdate));
    }

    // One object may carry several of these contracts.
    std::map<std::string, AdsRewardedVideoPlacementsController::Settings> rewardsSettings;
    for (const auto& data : abTestData) {
        // The tests are independent ifs, not an else chain, so that one object can fill several
        // roles. For the tuning and the cross-promotion data the last matching object wins, while
        // reward schedules from all objects are gathered in one map.
        if (auto tuning = std::dynamic_pointer_cast<IInGameAdvertisingAbTestData>(data)) {
            inGameAdvertisingAbTestData = std::move(tuning);
        }
        if (auto rewards = std::dynamic_pointer_cast<General::Abstraction::IAbTestRewardSettingsData>(data)) {
            for (const auto& placement : rewards->GetRewardsSettings()) {
                // emplace leaves an existing entry alone and returns false in second. A placement
                // name given twice, even by two different objects, therefore stops the
                // initialization instead of silently picking one schedule.
                if (!rewardsSettings.emplace(placement->PlacementName(), placement->RvSettings()).second) {
                    throw Engine::ArgumentException(
                        "An item with the same key has already been added. Key: " +
                        placement->PlacementName());
                }
            }
        }
        if (auto crossPromo = std::dynamic_pointer_cast<ICrossPromoAdvertisingAbTestData>(data)) {
            crossPromoAdvertisingAbTestData = std::move(crossPromo);
        }
    }
    // This is built even when no reward data came in. The map is then empty, and a query for a
    // placement gets an exception from the controller, not a null pointer here.
    adsRewardedVideoPlacementsController =
        std::make_unique<AdsRewardedVideoPlacementsController>(std::move(rewardsSettings));

    // The base goes last so that the checks and ad events it may set off find the facts, the
    // tuning and the reward schedules already in place.
    BaseAdvertisingManager::Initialize(adServices, adAvailabilityParameters, advertisingPlacements);
}

std::shared_ptr<IAdvertisingNecessaryInfo> AdvertisingManager::AdvertisingNecessaryInfo() const {
    if (advertisingNecessaryInfo == nullptr) {
        throw Engine::NotImplementedException(
            "Empty value for advertisingNecessaryInfo. You should call Initialize before use them.");
    }
    return advertisingNecessaryInfo;
}

std::shared_ptr<IInGameAdvertisingAbTestData> AdvertisingManager::InGameAdvertisingAbTestData() const {
    if (inGameAdvertisingAbTestData == nullptr) {
        throw Engine::NotImplementedException("Empty value for inGameAdvertisingAbTestData.");
    }
    return inGameAdvertisingAbTestData;
}

std::shared_ptr<ICrossPromoAdvertisingAbTestData> AdvertisingManager::CrossPromoAdvertisingAbTestData()
    const {
    if (crossPromoAdvertisingAbTestData == nullptr) {
        throw Engine::NotImplementedException("Empty value for advertisingAbTestData.");
    }
    return crossPromoAdvertisingAbTestData;
}

std::shared_ptr<General::Abstraction::ISoundManager> AdvertisingManager::SoundManager() {
    if (soundManager == nullptr) {
        soundManager = General::Services::SoundManager();
    }
    return soundManager;
}

// Asking for the time does not create a timer. Without one the answer is 0, so the inactivity
// delay counts as not yet passed for any positive delay.
float AdvertisingManager::InactivityTime() const {
    const Engine::Ref<InactivityTimer> timer = InactivityTimer::InstanceIfExist();
    return timer ? timer->InactivityTime() : 0.0f;
}

// The close time starts at the minimum date, so the first interstitial of a process does not have
// to wait. With a delay of 30 and a close at 12:00:00, the answer turns true at 12:00:30. Closing
// a rewarded video restarts the wait too, because Controller_OnAdHide stamps both kinds.
bool AdvertisingManager::IsInterstitialDelayEnded() const {
    return (Engine::DateTime::Now() - lastInterstitialShowDateTime).TotalSeconds() >=
           InGameAdvertisingAbTestData()->delayBetweenInterstitials();
}

// Although const, this is more than a plain read: one of the placement's parameters,
// UpdateCrossPromoDailyData, refreshes the daily data of the cross-promotion controller when it is
// checked.
bool AdvertisingManager::IsCrossPromoAvailable() const {
    const auto placement = adPlacementsController.GetPlacement(AdModule::Interstitial,
                                                               AdPlacementType::DefaultCrossPromoPlacement);
    return placement != nullptr && placement->IsAvailable();
}

// The comparison is strict: with a minimum of 5, level 5 is refused and level 6 is the first to
// pass.
bool AdvertisingManager::IsPlayerLevelAbove(int32_t minLevel) const {
    return minLevel < AdvertisingNecessaryInfo()->CurrentPlayerLevel();
}

void AdvertisingManager::TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                           Callback callback) {
    if (module != AdModule::Interstitial) {
        BaseAdvertisingManager::TryShowAdByModule(module, adShowingPlacement, std::move(callback));
        return;
    }
    // Cross-promotion is asked first and takes over the whole request. This branch does not test
    // IsInterstitialDelayEnded itself, so the delay counts here only if the requested placement
    // has it among its own conditions.
    if (IsCrossPromoAvailable()) {
        if (IsAdModuleByPlacementAvailable(AdModule::Interstitial, adShowingPlacement)) {
            // The banner is hidden before the full-screen ad is requested. Its empty callback
            // keeps the caller's callback for the interstitial result alone.
            bannerController->HideBanner(Callback());
            crossPromoController->ShowInterstitial(adShowingPlacement, std::move(callback));
            return;
        }
        // There is no fallback to an ordinary interstitial: once cross-promotion is available, a
        // closed placement ends the request.
        callback(AdActionResultType::NotAvailable);
        return;
    }
    // On the ordinary route the delay holds for every interstitial placement, including those
    // built on DefaultPlacementWithoutTimeAndMinLevelLimit, which do not list it.
    if (IsInterstitialDelayEnded()) {
        BaseAdvertisingManager::TryShowAdByModule(module, adShowingPlacement, std::move(callback));
        return;
    }
    callback(AdActionResultType::NotAvailable);
}

std::shared_ptr<General::Abstraction::RewardedVideoPlacementSettings>
AdvertisingManager::GetPlacementSettings(const std::string& placement) {
    // The level is read on each call, so the answer follows the player's progress. Before
    // Initialize this line throws, which also keeps the next one from using a controller that does
    // not exist yet.
    const int32_t level = AdvertisingNecessaryInfo()->CurrentPlayerLevel();
    return adsRewardedVideoPlacementsController->GetPlacementSettings(placement, level);
}

void AdvertisingManager::Controller_OnAdShow(AdModule adModule, AdActionResultType responseResultType,
                                             int32_t delay, const std::string& errorDescription,
                                             const std::string& adIdentifier,
                                             const std::string& advertisingPlacement) {
    BaseAdvertisingManager::Controller_OnAdShow(adModule, responseResultType, delay, errorDescription,
                                                adIdentifier, advertisingPlacement);
    // A failed show must neither count nor block the sound, since no close may follow that would
    // lift the block.
    if (responseResultType != AdActionResultType::Success) {
        return;
    }
    // Rewarded videos are left out of this count. CrossPromoPresentationOffset uses it to decide
    // which interstitial in the sequence goes to cross-promotion.
    if (adModule == AdModule::Interstitial) {
        ++interstitialTimesShown;
    }
    if (adModule == AdModule::RewardedVideo || adModule == AdModule::Interstitial) {
        if (const auto sound = SoundManager()) {
            sound->SetBlocked(true, SoundBlockReason);
        }
    }
}

void AdvertisingManager::Controller_OnAdHide(AdModule adModule, AdActionResultType responseResultType,
                                             const std::string& errorDescription,
                                             const std::string& adIdentifier,
                                             const std::string& advertisingPlacement,
                                             const std::string& result) {
    BaseAdvertisingManager::Controller_OnAdHide(adModule, responseResultType, errorDescription, adIdentifier,
                                                advertisingPlacement, result);
    // The result type is not tested here, unlike in Controller_OnAdShow: a close reported with an
    // error must still lift the sound block. Banners return early, as they neither block the sound
    // nor restart the interstitial delay.
    if (adModule != AdModule::RewardedVideo && adModule != AdModule::Interstitial) {
        return;
    }
    lastInterstitialShowDateTime = Engine::DateTime::Now();
    if (const auto sound = SoundManager()) {
        sound->SetBlocked(false, SoundBlockReason);
    }
}

void AdvertisingManager::Controller_OnAdRespond(AdModule adModule, int32_t delay,
                                                AdActionResultType responseResultType,
                                                const std::string& errorDescription,
                                                const std::string& adIdentifier) {
    BaseAdvertisingManager::Controller_OnAdRespond(adModule, delay, responseResultType, errorDescription,
                                                   adIdentifier);
    // Every banner that loads is wanted and shown at once.
    if (adModule == AdModule::Banner && responseResultType == AdActionResultType::Success) {
        TryShowAdByModule(AdModule::Banner, AdPlacementType::DefaultPlacement, Callback());
    }
}

// Only the banner can stay on screen for long, so it is taken down at once. Default rewarded
// videos and the interstitials built on the base placements are stopped at their next request by
// the PersonalDataNotDeleted check.
void AdvertisingManager::AdvertisingNecessaryInfo_OnPersonalDataDeletingDetect() {
    TryHideAdByModule(AdModule::Banner, Callback());
}

// The level passed in is ignored because the banner's own check reads the current level again. A
// banner refused so far for a low level can appear here once the minimum is passed.
void AdvertisingManager::AdvertisingNecessaryInfo_OnPlayerLevelUpdate(int32_t) {
    TryShowAdByModule(AdModule::Banner, AdPlacementType::DefaultPlacement, Callback());
}

void AdvertisingManager::ZqApplicationStateRegister_OnApplicationEnteredBackground(bool isEntered) {
    if (isEntered) {
        return;
    }
    // The request goes through the scheduler with a delay of 0 instead of running inside the state
    // event. The lambda holds a weak pointer and does nothing if the manager is gone by then.
    General::Scheduler::Instance()->CallMethodWithDelay(
        Self(), Engine::Action<>([weakSelf = std::weak_ptr<AdvertisingManager>(Self())] {
            if (const auto manager = weakSelf.lock()) {
                manager->TryShowAdByModule(AdModule::Interstitial, AdPlacementType::Background, Callback());
            }
        }),
        0.0f, false);
}

void AdvertisingManager::CreateInactivityTimer(Engine::Func<bool> checkCondition) {
    const Engine::Ref<InactivityTimer> timer = InactivityTimer::Instance();
    // Without a timer the condition is dropped, no tick arrives, and so no inactivity interstitial
    // is started from here.
    if (!timer) {
        CustomDebug::LogError("The inactivity timer could not be made");
        return;
    }
    timer->OnUpdateInactivityTimer.Add(
        Engine::Action<>::BindWeak(Self(), &AdvertisingManager::ActivityUpdater_OnUpdateInactivityTimer));
    // The timer holds a single condition, so a later call replaces the one set before.
    timer->UpdateTimerCondition = std::move(checkCondition);
}

void AdvertisingManager::ActivityUpdater_OnUpdateInactivityTimer() {
    // Returning here leaves the timer untouched. The inactivity time keeps its value, and the next
    // tick can try again as soon as the placement opens.
    if (!IsAdModuleByPlacementAvailable(AdModule::Interstitial, AdPlacementType::Inactivity)) {
        return;
    }
    // Whatever the answer, the next try comes one whole delay later.
    TryShowAdByModule(AdModule::Interstitial, AdPlacementType::Inactivity, Callback([](AdActionResultType) {
                          // The timer is looked up again because the answer may come after it has
                          // gone. The lookup that does not create one is used, so a late answer
                          // cannot bring it back.
                          if (const Engine::Ref<InactivityTimer> timer = InactivityTimer::InstanceIfExist()) {
                              timer->ResetInactivityTimer();
                          }
                      }));
}

void AdvertisingManager::FillPreDefinedAvailabilityParameters() {
    // Parameters are registered by name and placements refer to them by that name.
    // AdPlacementBuilder throws KeyNotFoundException for an unknown one, so a parameter has to
    // exist before a placement that lists it is built.
    BaseAdvertisingManager::FillPreDefinedAvailabilityParameters();
    using Check = AvailabilityParameter::Check;
    // The checks here capture a bare this, so they must not outlive the manager. This one is
    // shared by all three modules.
    const auto personalDataNotDeleted =
        Check([this](const std::string&) { return !AdvertisingNecessaryInfo()->IsPersonalDataDeleted(); });
    // A switch of the tuning, read at check time.
    const auto tuningSwitch = [this](bool (IInGameAdvertisingAbTestData::*isNeedShow)() const) {
        return Check([this, isNeedShow](const std::string&) {
            // Unary * binds tighter than .*, so the tuning object is dereferenced first and the
            // chosen switch is then called on it. Absent tuning throws in the accessor instead of
            // counting as switched off.
            return (*InGameAdvertisingAbTestData().*isNeedShow)();
        });
    };

    AddAvailabilityParameter(AdModule::RewardedVideo, Type::PersonalDataNotDeleted, personalDataNotDeleted);
    AddAvailabilityParameter(AdModule::Banner, Type::PersonalDataNotDeleted, personalDataNotDeleted);
    AddAvailabilityParameter(
        AdModule::Banner, Type::MinLevelForBannerShowing, Check([this](const std::string&) {
            return IsPlayerLevelAbove(InGameAdvertisingAbTestData()->minLevelForBannerShowing());
        }));
    // The field is tested directly because the accessor would throw on null, and a missing
    // cross-promotion setup should simply make its placement unavailable. The last argument is one
    // above the value given to the daily update below.
    AddAvailabilityParameter(
        AdModule::Interstitial, Type::CrossPromoAbTestDataExist,
        Check([this](const std::string&) { return crossPromoAdvertisingAbTestData != nullptr; }),
        std::numeric_limits<int32_t>::min() + 1);
    // This never refuses anything. It is a parameter for its side effect, bringing the daily data
    // up to date for the limit check, and it carries the smallest int32_t value as its last
    // argument.
    AddAvailabilityParameter(AdModule::Interstitial, Type::UpdateCrossPromoDailyData,
                             Check([this](const std::string&) {
                                 crossPromoController->UpdateInterstitialDailyData();
                                 return true;
                             }),
                             std::numeric_limits<int32_t>::min());
    AddAvailabilityParameter(AdModule::Interstitial, Type::CrossPromoPresentationOffset,
                             Check([this](const std::string&) {
                                 const auto tuning = CrossPromoAdvertisingAbTestData();
                                 // The 1 stands for the interstitial about to be shown, and 64
                                 // bits keep the sum from overflowing. With a first number of 3
                                 // and an offset of 2, counts 0 and 1 give a negative value and
                                 // are refused, count 2 gives 0 and passes, count 3 gives 1 and
                                 // fails, and count 4 gives 2 and passes: the 3rd, 5th and 7th
                                 // interstitials.
                                 const int64_t shown = static_cast<int64_t>(interstitialTimesShown) + 1 -
                                                       tuning->xPromoFirstInterstitialShowNumber();
                                 if (shown < 0) {
                                     return false;
                                 }
                                 const int64_t offset = tuning->xPromoIntersititalPresentationOffset();
                                 // An offset of 0 means no repeat: only the first number itself
                                 // passes. Treating it apart also avoids a modulo by zero.
                                 return offset == 0 ? shown == 0 : shown % offset == 0;
                             }));
    // The comparison is strict, so a limit of 3 lets counts 0, 1 and 2 through and a limit of 0
    // refuses all.
    AddAvailabilityParameter(AdModule::Interstitial, Type::CrossPromoDailyLimit,
                             Check([this](const std::string&) {
                                 return crossPromoController->CountInterstitialShownPerDay() <
                                        CrossPromoAdvertisingAbTestData()->xPromoInterstitialMaxPerDay();
                             }));
    AddAvailabilityParameter(AdModule::Interstitial, Type::PersonalDataNotDeleted, personalDataNotDeleted);
    AddAvailabilityParameter(AdModule::Interstitial, Type::DelayBetweenInterstitials,
                             Check([this](const std::string&) { return IsInterstitialDelayEnded(); }));
    AddAvailabilityParameter(
        AdModule::Interstitial, Type::MinLevelForIntestitialShowing, Check([this](const std::string&) {
            return IsPlayerLevelAbove(InGameAdvertisingAbTestData()->minLevelForInterstitialShowing());
        }));
    using Tuning = IInGameAdvertisingAbTestData;
    AddAvailabilityParameter(AdModule::Interstitial, Type::GalleryOpenInterstitialAvailable,
                             tuningSwitch(&Tuning::isNeedShowGalleryOpenInterstitials));
    AddAvailabilityParameter(AdModule::Interstitial, Type::GalleryCloseInterstitialAvailable,
                             tuningSwitch(&Tuning::isNeedShowGalleryCloseInterstitials));
    AddAvailabilityParameter(AdModule::Interstitial, Type::SettingsOpenInterstitialAvailable,
                             tuningSwitch(&Tuning::isNeedShowSettingsOpenInterstitials));
    AddAvailabilityParameter(AdModule::Interstitial, Type::SettingsCloseInterstitialAvailable,
                             tuningSwitch(&Tuning::isNeedShowSettingsCloseInterstitials));
    AddAvailabilityParameter(AdModule::Interstitial, Type::AfterBackgroundInterstitialAvailable,
                             tuningSwitch(&Tuning::isNeedShowInterstitialAfterBackground));
    AddAvailabilityParameter(AdModule::Interstitial, Type::BeforeResultInterstitialAvailable,
                             tuningSwitch(&Tuning::isNeedShowInterstitialBeforeResult));
    AddAvailabilityParameter(AdModule::Interstitial, Type::AfterResultInterstitialAvailable,
                             tuningSwitch(&Tuning::isNeedShowInterstitialAfterResult));
    AddAvailabilityParameter(AdModule::Interstitial, Type::InGameRestartInterstitialAvailable,
                             tuningSwitch(&Tuning::isNeedShowInGameRestartInterstitial));
    AddAvailabilityParameter(AdModule::Interstitial, Type::NineChestInterstitialAvailable,
                             tuningSwitch(&Tuning::isNeedShow9ChestInterstitial));
    AddAvailabilityParameter(AdModule::Interstitial, Type::InactivityInterstitialAvailable,
                             Check([this](const std::string&) {
                                 return InGameAdvertisingAbTestData()->isNeedShowInactivityInterstitial() ||
                                        ForceShowInactivityInterstitial;
                             }));
    AddAvailabilityParameter(
        AdModule::Interstitial, Type::DelayBetweenInactivityInterstitials, Check([this](const std::string&) {
            // The force flag is tested first, so neither the timer nor the tuning is read while it
            // is set.
            return ForceShowInactivityInterstitial ||
                   InactivityTime() >= InGameAdvertisingAbTestData()->delayBetweenInactivityInterstitials();
        }));
    AddAvailabilityParameter(AdModule::Interstitial, Type::InterstitialBetweenLevelSegmentsAvailable,
                             tuningSwitch(&Tuning::isNeedShowInterstitialAfterSegment));
}

void AdvertisingManager::FillPreDefinedPlacements() {
    // The order below matters: a placement must be registered before another names it as its base,
    // because an unknown base is an ArgumentException. The chain runs from WithoutLimits to
    // Default and then to the table at the end.
    BaseAdvertisingManager::FillPreDefinedPlacements();
    const char* const Default = AdPlacementType::DefaultPlacement;
    const char* const WithoutLimits = AdPlacementType::DefaultPlacementWithoutTimeAndMinLevelLimit;

    AddPlacement(AdModule::Banner, Default,
                 {Type::PersonalDataNotDeleted, Type::MinLevelForBannerShowing, Type::DefaultParameter});
    AddPlacement(AdModule::RewardedVideo, Default, {Type::PersonalDataNotDeleted, Type::DefaultParameter});
    // IsCrossPromoAvailable looks this placement up by name, so without it each interstitial would
    // take the ordinary route.
    AddPlacement(
        AdModule::Interstitial, AdPlacementType::DefaultCrossPromoPlacement,
        {Type::CrossPromoAbTestDataExist, Type::UpdateCrossPromoDailyData, Type::CrossPromoPresentationOffset,
         Type::CrossPromoDailyLimit, Type::DefaultCrossPromoAvailability});
    // The extra checker accepts either route that TryShowAdByModule can take, cross-promotion or
    // an ordinary interstitial. The cross-promotion placement must not be based on this one, or
    // its check would lead back to itself.
    AddPlacement(AdModule::Interstitial, WithoutLimits, {Type::PersonalDataNotDeleted},
                 AdPlacementSpec::Checker([this](const std::string& placementName) {
                     return IsCrossPromoAvailable() || IsInterstitialAvailable(placementName);
                 }));
    // This adds the delay and the minimum level to the base placement, so placements built on
    // Default are held to both.
    AddPlacement(AdModule::Interstitial, Default,
                 {Type::DelayBetweenInterstitials, Type::MinLevelForIntestitialShowing}, {}, WithoutLimits);
    // Being built on WithoutLimits, this placement lists neither the delay nor the minimum level,
    // only its own switch on top of the base conditions.
    AddPlacement(AdModule::Interstitial, AdPlacementType::NineChests, {Type::NineChestInterstitialAvailable},
                 {}, WithoutLimits);

    // Each row gives a placement and the parameters it adds to Default. GalleryOpen, for example,
    // needs its own switch as well as the delay, the minimum level and undeleted personal data. A
    // new row needs its parameter registered in FillPreDefinedAvailabilityParameters.
    const std::pair<const char*, std::vector<std::string>> onDefault[] = {
        {AdPlacementType::GalleryOpen, {Type::GalleryOpenInterstitialAvailable}},
        {AdPlacementType::GalleryClose, {Type::GalleryCloseInterstitialAvailable}},
        {AdPlacementType::SettingsOpen, {Type::SettingsOpenInterstitialAvailable}},
        {AdPlacementType::SettingsClose, {Type::SettingsCloseInterstitialAvailable}},
        {AdPlacementType::Background, {Type::AfterBackgroundInterstitialAvailable}},
        {AdPlacementType::Inactivity,
         {Type::InactivityInterstitialAvailable, Type::DelayBetweenInactivityInterstitials}},
        {AdPlacementType::InGameRestart, {Type::InGameRestartInterstitialAvailable}},
        {AdPlacementType::BeforeResult, {Type::BeforeResultInterstitialAvailable}},
        {AdPlacementType::AfterResult, {Type::AfterResultInterstitialAvailable}},
        {AdPlacementType::NextLevelSegment, {Type::InterstitialBetweenLevelSegmentsAvailable}},
    };
    for (const auto& [name, parameters] : onDefault) {
        AddPlacement(AdModule::Interstitial, name, parameters, {}, Default);
    }
}

}  // namespace Modules::Advertising
