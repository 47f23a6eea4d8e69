#pragma once

// Registers the level's scoring, fever and scene-effect types.
void RegisterLevelTypes();
