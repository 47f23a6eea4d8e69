#pragma once

#include "framework/events/IEvent.h"

namespace Modules::General::Abstraction {

// Tells the ad modules that the player's personal data is being deleted.
class PrivacyPersonalDataDeletingDetected : public Tessel::Ioc::IEvent {};

}  // namespace Modules::General::Abstraction
