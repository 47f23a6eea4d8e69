#pragma once

// Registers the sound module's types and the game's sound facade with the type registry. Idempotent.
void RegisterSoundTypes();
