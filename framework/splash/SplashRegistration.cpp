#include "framework/splash/SplashRegistration.h"

#include "engine/EngineRegistration.h"

namespace Modules {

void RegisterSplashTypes() {
    // The splash hands out the engine's textures.
    Engine::RegisterTypes();
}

}  // namespace Modules
