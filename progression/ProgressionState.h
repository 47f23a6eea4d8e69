#pragma once

#include "gameplay/GameplayState.h"

// Returns the progression library's process-wide state to a fresh start, after the gameplay's
// (ResetGameplayState with the same scope, which also takes the objects down first): the shop items'
// selection and new-item events. Main thread, between frames only.
void ResetProgressionState(ResetScope scope = ResetScope::Process);
