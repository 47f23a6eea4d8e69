#include "framework/splash/SplashTypes.h"

#include "engine/core/TypeInfo.h"
#include "framework/splash/Texture2D.h"

void RegisterSplashTypes() {
    using Engine::TypeRegistry;
    using Modules::General::Texture2D;
    using Modules::General::TextureWrapMode;
    const char* assembly = "Modules.General";

    TypeRegistry::Register<TextureWrapMode>("Modules.General", "TextureWrapMode", assembly)
        .Value("Repeat", TextureWrapMode::Repeat)
        .Value("Clamp", TextureWrapMode::Clamp)
        .Value("Mirror", TextureWrapMode::Mirror)
        .Value("MirrorOnce", TextureWrapMode::MirrorOnce);
    TypeRegistry::Register<Texture2D>("Modules.General", "Texture2D", assembly);
}
