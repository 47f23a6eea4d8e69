#pragma once

#include <cstdint>
#include <memory>

#include "ads_analytics/advertising/AdContractData.h"
#include "engine/core/Event.h"
#include "framework/events/ISubscribersCollection.h"

class Inventory;

namespace Code::Advertising {

// What the ad module needs to know of the player: the level (the inventory's level index + 1, so the first
// level is 1) and whether the user's personal data was deleted, with an event for each change once
// InitListeners has run. Must be owned by a std::shared_ptr. Main thread only.
class AdvertisingNecessaryInfo : public virtual Modules::General::Abstraction::IAdvertisingNecessaryInfo {
public:
    AdvertisingNecessaryInfo() = default;
    AdvertisingNecessaryInfo(const AdvertisingNecessaryInfo&) = delete;
    AdvertisingNecessaryInfo& operator=(const AdvertisingNecessaryInfo&) = delete;
    ~AdvertisingNecessaryInfo() override;

    // Level 1 while there is no Env yet.
    [[nodiscard]] int32_t CurrentPlayerLevel() const override;
    // What the registered privacy manager says; false while there is none.
    [[nodiscard]] bool IsPersonalDataDeleted() const override;
    Engine::Event<int32_t>& OnPlayerLevelUpdate() override { return onPlayerLevelUpdate; }
    Engine::Event<>& OnPersonalDataDeletingDetect() override { return onPersonalDataDeletingDetect; }

    // Follows the dispatcher's personal-data-deleting message and the level changes of Env's inventory.
    // Called once, after the start-up queue completed.
    void InitListeners();

private:
    Engine::Event<int32_t> onPlayerLevelUpdate;
    Engine::Event<> onPersonalDataDeletingDetect;
    Modules::Tessel::Ioc::ISubscribersCollection::Token deletingToken;
    std::weak_ptr<Inventory> levelChangedSource;
    Engine::EventToken levelChangedToken;
};

}  // namespace Code::Advertising
