#pragma once

#include "engine/core/Object.h"

namespace Modules::General::Abstraction {

// The app-tracking consent service.
class IAtTrackingManager : public virtual Engine::Object {};

}  // namespace Modules::General::Abstraction
