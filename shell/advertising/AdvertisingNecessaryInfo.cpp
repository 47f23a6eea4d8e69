/*
 * Supplies player facts on demand and relays outside changes as events of its own. The level and
 * the deletion flag are read afresh from Env and the privacy manager, so nothing here can go
 * stale. InitListeners makes the subscriptions and keeps their tokens, which the destructor hands
 * back. The callbacks hold this object weakly, so a subscription does not keep it alive.
 */
#include "shell/advertising/AdvertisingNecessaryInfo.h"

#include "framework/events/EventDispatcher.h"
#include "framework/events/PrivacyPersonalDataDeletingDetected.h"
#include "framework/services/Services.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"

namespace Code::Advertising {

using Modules::General::Services;
using Modules::General::Abstraction::PrivacyPersonalDataDeletingDetected;
using Modules::Tessel::Ioc::EventDispatcher;

AdvertisingNecessaryInfo::~AdvertisingNecessaryInfo() {
    if (deletingToken != nullptr) {
        EventDispatcher::Unsubscribe(deletingToken);
    }
    // Held weakly because the inventory may be gone first; then there is no event left to remove
    // the token from.
    if (const std::shared_ptr<Inventory> inventory = levelChangedSource.lock()) {
        inventory->OnLevelChanged.Remove(levelChangedToken);
    }
}

int32_t AdvertisingNecessaryInfo::CurrentPlayerLevel() const {
    const std::shared_ptr<Env>& env = Env::Instance();
    return (env ? env->Inventory()->CurrentLevelIndex() : 0) + 1;
}

bool AdvertisingNecessaryInfo::IsPersonalDataDeleted() const {
    const auto privacyManager = Services::PrivacyManager();
    return privacyManager != nullptr && privacyManager->WasPersonalDataDeleted();
}

void AdvertisingNecessaryInfo::InitListeners() {
    // The object must already be in a shared_ptr, or shared_from_this throws. The interface is a
    // virtual base, so a static_cast down from it would not compile.
    const std::weak_ptr<AdvertisingNecessaryInfo> self =
        std::dynamic_pointer_cast<AdvertisingNecessaryInfo>(shared_from_this());
    deletingToken = EventDispatcher::Subscribe<PrivacyPersonalDataDeletingDetected>(
        Engine::Action<const PrivacyPersonalDataDeletingDetected&>(
            [self](const PrivacyPersonalDataDeletingDetected&) {
                const auto info = self.lock();
                if (info != nullptr && info->onPersonalDataDeletingDetect.Count() > 0) {
                    info->onPersonalDataDeletingDetect.Invoke();
                }
            }));
    if (const std::shared_ptr<Env>& env = Env::Instance()) {
        levelChangedSource = env->Inventory();
        levelChangedToken = env->Inventory()->OnLevelChanged.Add([self] {
            const auto info = self.lock();
            if (info != nullptr && info->onPlayerLevelUpdate.Count() > 0) {
                info->onPlayerLevelUpdate.Invoke(info->CurrentPlayerLevel());
            }
        });
    }
}

}  // namespace Code::Advertising
