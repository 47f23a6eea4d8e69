#pragma once

namespace Modules {

// Registers the consent popup's behaviours, assets and records, and the privacy contract records, with the
// type registry (after the engine's scene, resource and UI types). Safe to call twice.
void RegisterConsentTypes();

}  // namespace Modules
