/*
 * Answers questions about deleted personal data and the player's level by asking the framework's
 * managers, and passes their changes on as its own events. The two getters do the lookup and
 * subscribe on the first success, so a change is relayed only after some read has found its
 * source. The destructor undoes both subscriptions.
 */
#include "ads_analytics/tracking/AdsNecessaryInfoServiceImplementation.h"

#include "framework/events/PrivacyPersonalDataDeletingDetected.h"
#include "framework/services/Services.h"

namespace Modules::Advertising {

using General::Services;
using General::Abstraction::PrivacyPersonalDataDeletingDetected;
using Tessel::Ioc::EventDispatcher;

AdsNecessaryInfoServiceImplementation::~AdsNecessaryInfoServiceImplementation() {
    // Both handlers hold a plain this pointer, so they must be removed before the object goes. A
    // source that was never found has nothing to remove.
    if (deletionSubscription != nullptr) {
        EventDispatcher::Unsubscribe(deletionSubscription);
    }
    if (statisticsManager != nullptr) {
        statisticsManager->OnCurrentLevelChanged().Remove(levelSubscription);
    }
}

std::shared_ptr<General::Abstraction::IPrivacyManager> AdsNecessaryInfoServiceImplementation::PrivacyManager()
    const {
    // The null check also guards the subscription: once the manager is kept, later calls skip this
    // block, so the handler is added once.
    if (privacyManager == nullptr) {
        privacyManager = Services::PrivacyManager();
        if (privacyManager != nullptr) {
            deletionSubscription = EventDispatcher::Subscribe<PrivacyPersonalDataDeletingDetected>(
                Engine::Action<const PrivacyPersonalDataDeletingDetected&>(
                    [this](const PrivacyPersonalDataDeletingDetected&) {
                        PrivacyManager_OnPersonalDataDeletingDetect();
                    }));
        }
    }
    return privacyManager;
}

std::shared_ptr<General::Abstraction::IStatisticsManager>
AdsNecessaryInfoServiceImplementation::StatisticsManager() const {
    if (statisticsManager == nullptr) {
        statisticsManager = Services::StatisticsManager();
        if (statisticsManager != nullptr) {
            // The handler is bound to a const method because this lookup is itself const.
            levelSubscription = statisticsManager->OnCurrentLevelChanged().Add(Engine::Action<int32_t>::Bind(
                this, &AdsNecessaryInfoServiceImplementation::StatisticsManager_OnCurrentLevelChanged));
        }
    }
    return statisticsManager;
}

bool AdsNecessaryInfoServiceImplementation::IsPersonalDataDeleted() const {
    const auto manager = PrivacyManager();
    return manager != nullptr && manager->WasPersonalDataDeleted();
}

int32_t AdsNecessaryInfoServiceImplementation::CurrentPlayerLevel() const {
    const auto manager = StatisticsManager();
    return manager != nullptr ? manager->CurrentLevelNumber() : -1;
}

void AdsNecessaryInfoServiceImplementation::PrivacyManager_OnPersonalDataDeletingDetect() const {
    onPersonalDataDeletingDetect.Invoke();
}

void AdsNecessaryInfoServiceImplementation::StatisticsManager_OnCurrentLevelChanged(int32_t) const {
    // If the manager now reports 12, listeners receive 12, whatever value the event carried.
    onPlayerLevelUpdate.Invoke(CurrentPlayerLevel());
}

}  // namespace Modules::Advertising
