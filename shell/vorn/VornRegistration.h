#pragma once

// Registers the types of shell/vorn (and what they build on) with the type registry. Idempotent.
void RegisterVornTypes();
