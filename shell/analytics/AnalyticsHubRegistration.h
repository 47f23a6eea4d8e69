#pragma once

// Registers the types of shell/analytics (and what they build on) with the type registry. Idempotent.
void RegisterAnalyticsHubTypes();
