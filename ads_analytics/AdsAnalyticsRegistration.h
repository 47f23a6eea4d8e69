#pragma once

// Registers every type of the advertising, analytics and consent modules (after the framework's), one
// function per area. Safe to call twice.
void RegisterAdsAnalyticsTypes();
