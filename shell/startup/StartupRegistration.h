#pragma once

// Registers the start-up object and the loader screen (after the shell types they build on and the ad and
// analytics services the start-up queue names). Idempotent.
void RegisterStartupTypes();
