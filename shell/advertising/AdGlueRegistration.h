#pragma once

// Registers the game's ad manager after the ad module's types and the game's ad data. Idempotent.
void RegisterAdGlueTypes();
