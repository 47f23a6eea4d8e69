#pragma once

// Registers the cream's types (the extruder and its rings, the skin mesh generators, the valve and its
// push animation). Idempotent.
void RegisterCreamTypes();
