#pragma once

#include "ads_analytics/AdsAnalyticsState.h"
#include "tests/FreshStateFixture.h"

// The reset of the modules' test program: their state and everything below it, down to the engine.
inline void ResetAdsAnalyticsForTests() {
    ResetAdsAnalyticsState();
}

// A test of the advertising, analytics and consent modules that starts from, and leaves, the state of a
// new process.
using AdsAnalyticsFixture = TestSupport::FreshStateFixture<&ResetAdsAnalyticsForTests>;
