#pragma once

// Registers the button, animation and mask helper components with the type registry (and what they build
// on). Idempotent.
void RegisterAnimationHelperTypes();
