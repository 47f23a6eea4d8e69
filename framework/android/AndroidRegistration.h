#pragma once

namespace Modules {

// Registers the Android bridge's scene component, ThreadDispatcher, with the engine's type registry,
// after the engine's scene types. Calling it again changes nothing.
void RegisterAndroidTypes();

}  // namespace Modules
