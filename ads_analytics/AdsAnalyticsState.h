#pragma once

#include "framework/FrameworkState.h"

// Returns the advertising, analytics and consent modules' process-wide state to a fresh start, after the
// framework's (ResetFrameworkState with the same scope, which also takes the objects down first): the
// mediation manager's kept callback and privacy manager, the analytics manager's instance, the common ad
// events' hooks and session, the retention tracker, the consent manager, the application version of the
// revenue reports and the simulated network's listeners. Main thread, between frames only.
void ResetAdsAnalyticsState(ResetScope scope = ResetScope::Process);
