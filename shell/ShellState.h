#pragma once

#include "ads_analytics/AdsAnalyticsState.h"

// Returns the game shell's process-wide state to a fresh start, after the modules below it
// (ResetAdsAnalyticsState with the same scope, which also takes the objects down first): the composition
// root Env, the static container, the behaviours' cached services and time, the product-analytics
// client's set-up, the cached vibration switch, the balance provider, the ads data and the gameplay
// flags. Only a new process (ResetScope::Process) forgets the continues of the current level, which a
// restart of the game keeps for its "level_finish" event. Main thread, between frames only.
void ResetShellState(ResetScope scope = ResetScope::Process);
