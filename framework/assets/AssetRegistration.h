#pragma once

namespace Modules {

// Registers the asset-link types with the engine's type registry, after the engine's scene types: Asset,
// AssetLink with its authored GUID field, the routine host AsyncOperationBehaviour and
// PathUtils::PathPatternType. Calling it again changes nothing.
void RegisterAssetTypes();

}  // namespace Modules
