/*
 * Translates the engine's reachability values into NetworkStatus through one map, both on request
 * and when the polling handler reports a change.
 */
#include "framework/reachability/ReachabilityEditor.h"

#include <utility>

#include "framework/reachability/ReachabilityEditorHandler.h"

namespace Modules::General {

ReachabilityEditor::ReachabilityEditor(Engine::Action<NetworkStatus> setter)
    : Reachability(std::move(setter)),
      NetworkStatusByType{
          {Engine::NetworkReachability::NotReachable, NetworkStatus::NotReachable},
          {Engine::NetworkReachability::ReachableViaCarrierDataNetwork, NetworkStatus::ReachableViaWwan},
          {Engine::NetworkReachability::ReachableViaLocalAreaNetwork, NetworkStatus::ReachableViaWiFi},
      },
      handler(std::make_shared<ReachabilityEditorHandler>()) {
    // Called once the base and the map are ready, because Initialize polls at once and may call
    // back into InternetReachabilityChanged.
    handler->Initialize(*this);
}

ReachabilityEditor::~ReachabilityEditor() {
    // The handler keeps a plain pointer to this editor, so polling has to end before the members
    // are destroyed.
    handler->StopChecking();
}

NetworkStatus ReachabilityEditor::GetNetworkStatus() {
    return StatusOf(Engine::Application::internetReachability());
}

void ReachabilityEditor::InternetReachabilityChanged(Engine::NetworkReachability internetReachability) {
    networkStatusSetter()(StatusOf(internetReachability));
}

NetworkStatus ReachabilityEditor::StatusOf(Engine::NetworkReachability internetReachability) const {
    const auto found = NetworkStatusByType.find(internetReachability);
    // An engine value without an entry counts as no connection.
    return found != NetworkStatusByType.end() ? found->second : NetworkStatus::NotReachable;
}

}  // namespace Modules::General
