#pragma once

#include "ads_analytics/mediation/MaxPrivacyManager.h"

namespace Vorn::UI::FROSTWELL {

// The game's privacy manager, named by the game's scenes and start-up configuration; all its behaviour
// is the mediation module's.
class WindowPrivacyFrostwell : public Modules::Max::MaxPrivacyManager {};

}  // namespace Vorn::UI::FROSTWELL
