#pragma once

#include <atomic>
#include <memory>

#include "engine/core/Event.h"
#include "framework/reachability/Reachability.h"

namespace Modules::General {

// The process-wide network status, read from the Java side when the handler is made and kept current by
// the changes the Java side pushes from its own thread. A change is stored at once; its event is raised on
// the main thread at the next scheduler pass.
class ReachabilityHandler : public std::enable_shared_from_this<ReachabilityHandler> {
public:
    // The handler, made on first use (on the main thread). When the Java side fails while it is made, the
    // failure reaches the reader and the next reader tries again.
    static std::shared_ptr<ReachabilityHandler> Instance();
    // Forgets the handler, so that the next reader makes a new one (test fixtures and a host's shutdown).
    static void ResetInstance();

    ReachabilityHandler(const ReachabilityHandler&) = delete;
    ReachabilityHandler& operator=(const ReachabilityHandler&) = delete;

    // Safe to read from any thread.
    [[nodiscard]] General::NetworkStatus NetworkStatus() const;
    // Stores the status; a change raises NetworkReachabilityStatusChanged with it on the main thread, at
    // the next scheduler pass. Safe to call from any thread.
    void SetNetworkStatus(General::NetworkStatus status);

    // Raised with the new status after each change.
    Engine::Event<General::NetworkStatus> NetworkReachabilityStatusChanged;

private:
    ReachabilityHandler() = default;

    std::atomic<General::NetworkStatus> networkStatus{General::NetworkStatus::NotReachable};
};

}  // namespace Modules::General
