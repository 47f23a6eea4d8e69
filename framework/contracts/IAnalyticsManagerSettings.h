#pragma once

#include "engine/core/Object.h"

namespace Modules::General::Abstraction {

// What the start-up code hands the analytics processor: its analytics back-ends.
class IAnalyticsManagerSettings : public virtual Engine::Object {};

}  // namespace Modules::General::Abstraction
