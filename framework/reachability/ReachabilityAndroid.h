#pragma once

#include <cstdint>
#include <string_view>

#include "framework/reachability/Reachability.h"

namespace Modules::General {

// The network status from the Java class com.vellumkit.ZqNetworkReachability.ZqNetworkReachability, which
// answers on request and pushes every change through a listener given at construction.
class ReachabilityAndroid : public Reachability {
public:
    static constexpr std::string_view ClassName = "ZqNetworkReachability";
    static constexpr std::string_view MethodInit = "ZqNetworkReachabilityInit";
    static constexpr std::string_view MethodGetNetworkStatus = "ZqNetworkReachabilityNetworkStatus";

    // Registers the change listener with Java; a Java failure reaches the caller.
    explicit ReachabilityAndroid(Engine::Action<NetworkStatus> setter);

    [[nodiscard]] NetworkStatus GetNetworkStatus() override;

    // The listener's handler, run on the Java thread: passes the pushed status to the setter.
    static void NetworkReachabilityChanged(int32_t networkStatus);
};

}  // namespace Modules::General
