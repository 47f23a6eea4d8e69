#pragma once

#include "engine/core/Object.h"

namespace Modules::Tessel::Ioc {

// Marks a class as an event that the event hub carries.
class IEvent : public virtual Engine::Object {};

}  // namespace Modules::Tessel::Ioc
