#pragma once

#include <string>
#include <string_view>

#include "engine/core/Action.h"

namespace Modules::General {

// The platform's advertising-identifier request. On Android the engine's Java helper asks the device's
// advertising-id provider and answers, from a Java thread, one of two listeners: the answer (identifier,
// whether ad tracking is enabled) or the error (its message).
class PlatformAdvertisingIdentifier {
public:
    static constexpr std::string_view JavaClassPath = "com.creamline.engine.AdvertisingIdentifier";
    static constexpr std::string_view RequestMethodName = "RequestAdvertisingIdentifierAsync";

    // (advertisingId, trackingEnabled, error): the error is empty for an answer, the identifier empty
    // for an error.
    using Handler = Engine::Action<std::string, bool, std::string>;

    PlatformAdvertisingIdentifier() = delete;

    // False when the platform cannot serve the request. Otherwise handler runs once, on the main thread
    // at the first scheduler pass after the answer. A Java exception of the request reaches the caller.
    // Main thread only.
    static bool RequestAdvertisingIdentifierAsync(Handler handler);
};

}  // namespace Modules::General
