/*
 * Holds one static pointer for each service, shared by all behaviours and filled through a single
 * helper on the first lookup that finds something. The accessors return copies that share
 * ownership, so a service stays in memory while its field or a caller's copy holds it. No lock
 * guards the fields, so first calls must not race on several threads.
 */
#include "shell/vorn/BehaviourBase.h"

#include "engine/core/Guid.h"
#include "shell/vorn/ExtensionsBase.h"
#include "shell/vorn/ILocalization.h"

namespace Vorn {
namespace {

// Looks the kind up until something is registered, then keeps it.
template <class T>
const std::shared_ptr<T>& Cached(std::shared_ptr<T>& field, Vorn::StaticType kind) {
    if (field == nullptr) {
        field = ExtensionsBase::Instance<T>(kind);
    }
    return field;
}

}  // namespace

std::shared_ptr<IStatic> BehaviourBase::developmentInfo;
std::shared_ptr<ICheatController> BehaviourBase::cheatController;
std::shared_ptr<ILocalization> BehaviourBase::localizator;
std::shared_ptr<IAnalytics> BehaviourBase::analytics;

std::shared_ptr<ILocalization> BehaviourBase::Localizator() {
    return Cached(localizator, Vorn::StaticType::Localization);
}

std::shared_ptr<IAnalytics> BehaviourBase::Analytics() {
    return Cached(analytics, Vorn::StaticType::Analytics);
}

std::shared_ptr<IStatic> BehaviourBase::DevelopmentInfo() {
    return Cached(developmentInfo, Vorn::StaticType::DevelopmentInfo);
}

std::shared_ptr<ICheatController> BehaviourBase::CheatController() {
    return Cached(cheatController, Vorn::StaticType::CheatController);
}

std::string BehaviourBase::GetUniqueID() {
    return Engine::Guid::NewGuid().ToString();
}

// Drops only this class's share of each service; the next accessor call asks the registry again.
void BehaviourBase::ResetCachedServices() {
    developmentInfo.reset();
    cheatController.reset();
    localizator.reset();
    analytics.reset();
}

}  // namespace Vorn
