#include "framework/splash/SplashTypes.h"

#include "engine/ui/UiTypes.h"

void RegisterSplashTypes() {
    // The splash hands out the engine's textures.
    Engine::RegisterUiTypes();
}
