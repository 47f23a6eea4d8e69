/*
 * Gives each NetworkStatus value its registered name through one chained call; the names are
 * separate texts, so renaming an enumerator in the code doesn't change them.
 */
#include "framework/reachability/ReachabilityRegistration.h"

#include "engine/core/TypeInfo.h"
#include "framework/reachability/Reachability.h"

namespace Modules {

void RegisterReachabilityTypes() {
    using Modules::General::NetworkStatus;
    Engine::TypeRegistry::Register<NetworkStatus>("Modules.General", "NetworkStatus", "Modules.General")
        .Value("NotReachable", NetworkStatus::NotReachable)
        .Value("ReachableViaWwan", NetworkStatus::ReachableViaWwan)
        .Value("ReachableViaWiFi", NetworkStatus::ReachableViaWiFi);
}

}  // namespace Modules
