#pragma once

#include "engine/core/Object.h"

namespace Modules::General::Abstraction {

// Decides which analytics events each back-end receives.
class IEventsSamplingService : public virtual Engine::Object {};

}  // namespace Modules::General::Abstraction
