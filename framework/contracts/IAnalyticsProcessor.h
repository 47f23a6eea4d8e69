#pragma once

#include "engine/core/Object.h"

namespace Modules::General::Abstraction {

// The analytics processor: fans events and user properties out to the analytics back-ends.
class IAnalyticsProcessor : public virtual Engine::Object {};

}  // namespace Modules::General::Abstraction
