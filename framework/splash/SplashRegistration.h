#pragma once

namespace Modules {

// Registers Texture2D and TextureWrapMode with the engine's type registry. Calling it again changes
// nothing.
void RegisterSplashTypes();

}  // namespace Modules
