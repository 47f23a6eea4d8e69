#pragma once

namespace Modules {

// Registers the simulated ad network's service, implementors, overlay, banner view, settings asset and
// records with the type registry (after the advertising and UI types). Safe to call twice.
void RegisterSimulatedAdTypes();

}  // namespace Modules
