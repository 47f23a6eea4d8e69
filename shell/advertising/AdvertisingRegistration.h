#pragma once

// Registers the game's ad glue (the ad tuning asset, the A/B data, the player facts) after the ad module's
// types. Idempotent.
void RegisterAdvertisingTypes();
