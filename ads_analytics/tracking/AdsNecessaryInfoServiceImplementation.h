#pragma once

#include <cstdint>
#include <memory>

#include "ads_analytics/advertising/AdContractData.h"
#include "engine/core/Event.h"
#include "framework/contracts/IPrivacyManager.h"
#include "framework/contracts/IStatisticsManager.h"
#include "framework/events/EventDispatcher.h"

namespace Modules::Advertising {

// The module's own player facts for the ad manager, over the framework's privacy and statistics managers.
// Each source is looked up in Services on every read until one is found; from then on it is kept and its
// change events reach this service's events. Main thread only.
class AdsNecessaryInfoServiceImplementation : public virtual General::Abstraction::IAdvertisingNecessaryInfo {
public:
    AdsNecessaryInfoServiceImplementation() = default;
    AdsNecessaryInfoServiceImplementation(const AdsNecessaryInfoServiceImplementation&) = delete;
    AdsNecessaryInfoServiceImplementation& operator=(const AdsNecessaryInfoServiceImplementation&) = delete;
    ~AdsNecessaryInfoServiceImplementation() override;

    // False while no privacy manager is registered.
    [[nodiscard]] bool IsPersonalDataDeleted() const override;
    Engine::Event<>& OnPersonalDataDeletingDetect() override { return onPersonalDataDeletingDetect; }
    // -1 while no statistics manager is registered.
    [[nodiscard]] int32_t CurrentPlayerLevel() const override;
    Engine::Event<int32_t>& OnPlayerLevelUpdate() override { return onPlayerLevelUpdate; }

    [[nodiscard]] std::shared_ptr<General::Abstraction::IPrivacyManager> PrivacyManager() const;
    [[nodiscard]] std::shared_ptr<General::Abstraction::IStatisticsManager> StatisticsManager() const;

    // The handlers of the sources' events; they only raise this service's events.
    void PrivacyManager_OnPersonalDataDeletingDetect() const;
    // Raises OnPlayerLevelUpdate with the level read anew, not the argument.
    void StatisticsManager_OnCurrentLevelChanged(int32_t levelNumber) const;

private:
    Engine::Event<> onPersonalDataDeletingDetect;
    Engine::Event<int32_t> onPlayerLevelUpdate;
    // Found lazily by the const readers, hence mutable.
    mutable std::shared_ptr<General::Abstraction::IPrivacyManager> privacyManager;
    mutable std::shared_ptr<General::Abstraction::IStatisticsManager> statisticsManager;
    mutable Tessel::Ioc::EventDispatcher::Token deletionSubscription;
    mutable Engine::EventToken levelSubscription;
};

}  // namespace Modules::Advertising
