#pragma once

#include <cstdint>

#include "engine/core/Action.h"

namespace Modules::General {

// The device's network connection; the same numbers travel over the Java bridge.
enum class NetworkStatus : int32_t { NotReachable = 0, ReachableViaWwan = 1, ReachableViaWiFi = 2 };

// A source of the network status: asked for the current one, it also pushes every change to the one
// receiver, the setter given to the latest source made.
class Reachability {
public:
    virtual ~Reachability() = default;
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    [[nodiscard]] virtual NetworkStatus GetNetworkStatus() = 0;

    // Forgets the receiver of pushed changes. Part of ResetFrameworkState.
    static void ResetSetter();

protected:
    // The setter becomes the receiver of pushed changes.
    explicit Reachability(Engine::Action<NetworkStatus> setter);

    // The receiver of pushed changes; safe to read from any thread.
    [[nodiscard]] static Engine::Action<NetworkStatus> networkStatusSetter();
};

}  // namespace Modules::General
