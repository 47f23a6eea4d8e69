#pragma once

// Registers the reward loops' types: the counters and flights, the reward boxes and their parts.
// Idempotent; called by RegisterProgressionTypes.
void RegisterRewardsTypes();
