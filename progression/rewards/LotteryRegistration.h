#pragma once

// Registers the card lottery and the single chest box with their parts. Idempotent; called by
// RegisterProgressionTypes after the reward boxes they build on.
void RegisterLotteryTypes();
