#pragma once

#include <map>
#include <memory>

#include "engine/runtime/Application.h"
#include "framework/reachability/Reachability.h"

namespace Modules::General {

class ReachabilityEditorHandler;

// The network status inside the editor: the engine's own internet reachability, polled once a second by
// its handler, which it starts when it is made and stops when it goes. Main thread only.
class ReachabilityEditor : public Reachability {
public:
    explicit ReachabilityEditor(Engine::Action<NetworkStatus> setter);
    ~ReachabilityEditor() override;

    [[nodiscard]] NetworkStatus GetNetworkStatus() override;
    // Passes the status of the engine's value to the setter.
    void InternetReachabilityChanged(Engine::NetworkReachability internetReachability);

    const std::map<Engine::NetworkReachability, NetworkStatus> NetworkStatusByType;

private:
    [[nodiscard]] NetworkStatus StatusOf(Engine::NetworkReachability internetReachability) const;

    std::shared_ptr<ReachabilityEditorHandler> handler;
};

}  // namespace Modules::General
