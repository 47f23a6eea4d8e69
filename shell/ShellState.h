#pragma once

#include "ads_analytics/AdsAnalyticsState.h"

// Returns the game shell's process-wide state to a fresh start, after the modules below it
// (ResetAdsAnalyticsState with the same scope, which also takes the objects down first): the composition
// root Env, the static container, the behaviours' cached services and time, the product-analytics
// client's set-up, the cached vibration switch, the balance provider, the ads data and the gameplay
// flags. Only a new process (ResetScope::Process) forgets the continues of the current level, which a
// restart of the game keeps for its "level_finish" event. Main thread, between frames only.
void ResetShellState(ResetScope scope = ResetScope::Process);

// The reset of a soft restart of the game (Env::FullRestart): the game's libraries above the shell, which
// the shell cannot name, install theirs here from their registration, and it resets the shell through
// their chain; the library registered last, the top one, wins. Without one, ResetShellState. Like the
// type registry, the choice is kept by every reset.
void SetGameRestartReset(void (*reset)(ResetScope));
// Runs the installed reset with ResetScope::Game.
void ResetGameForRestart();
