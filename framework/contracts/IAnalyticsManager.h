#pragma once

#include "engine/core/Object.h"

namespace Modules::General::Abstraction {

// The analytics facade: events and user properties from anyone, kept until the processor is up.
class IAnalyticsManager : public virtual Engine::Object {};

}  // namespace Modules::General::Abstraction
