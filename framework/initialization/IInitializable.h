#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/initialization/InitializationStatus.h"

namespace Modules::General::ServicesInitialization {

// A back-end that a manager starts (an ad network adapter, an analytics service). It raises
// OnServiceInitialized, from any thread, when its start is over.
class IInitializable : public virtual Engine::Object {
public:
    virtual Engine::Event<std::shared_ptr<IInitializable>, InitializationStatus>& OnServiceInitialized() = 0;
    // True when the start (SetUserConsent and Initialize) should run on a worker thread.
    [[nodiscard]] virtual bool IsAsyncInitializationEnabled() const = 0;
    // Runs on the main thread before an asynchronous start.
    virtual void PreInitialize() = 0;
    virtual void SetUserConsent(bool isConsentAvailable) = 0;
    virtual void Initialize() = 0;
};

}  // namespace Modules::General::ServicesInitialization
