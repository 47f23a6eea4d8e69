#pragma once

#include <memory>

#include "host/apphost/IAppHost.h"

namespace Modules::Tessel {

class CommonAppHostBuilder;

// The one attached host, through which the storage reaches its service. Main thread only.
class AppHost {
public:
    static std::shared_ptr<IAppHost> Instance();
    // Replaces the attached host without any check.
    static void SetInstance(std::shared_ptr<IAppHost> appHost);

    // Nothing when `appHost` is attached already; InvalidOperationException "Another application host is
    // already active." when another one is; otherwise it becomes the attached host (none detaches).
    static void AttachAppHost(const std::shared_ptr<IAppHost>& appHost);
    // Empties the slot when `appHost` is attached; otherwise a warning and no change.
    static void DetachAppHost(const std::shared_ptr<IAppHost>& appHost);

    // A builder with the storage service plugin.
    static std::shared_ptr<CommonAppHostBuilder> CreateDefault();

    // Detaches any host (a fresh start for tests).
    static void Reset();
};

}  // namespace Modules::Tessel
