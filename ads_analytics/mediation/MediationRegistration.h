#pragma once

namespace Modules {

// Registers the mediation adapter's types and the ad module's tracking types (after the advertising
// types they build on). Safe to call twice.
void RegisterMediationTypes();

}  // namespace Modules
