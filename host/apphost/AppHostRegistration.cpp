/*
 * Tells the engine's type registry about the host's contracts and classes, giving each C++ type a
 * namespace, a name and an assembly. Contracts are marked as interfaces; classes name the base or
 * interface they stand on, and where that type is registered here too, its own entry comes first.
 */
#include "host/apphost/AppHostRegistration.h"

#include "engine/core/TypeInfo.h"
#include "host/apphost/CommonAppHost.h"

void RegisterAppHostTypes() {
    using namespace Modules::Tessel;
    using Engine::TypeRegistry;
    const char* ns = "Modules.Tessel";
    const char* assembly = "Modules.Tessel";
    TypeRegistry::Register<IAppHost>(ns, "IAppHost", assembly).AsInterface();
    TypeRegistry::Register<IAppHostPlugin>(ns, "IAppHostPlugin", assembly).AsInterface();
    TypeRegistry::Register<IAppLifecycleHandler>(ns, "IAppLifecycleHandler", assembly).AsInterface();
    TypeRegistry::Register<IAppLifecycleDispatcher>(ns, "IAppLifecycleDispatcher", assembly).AsInterface();
    TypeRegistry::Register<AppLifecycleDispatcher>(ns, "AppLifecycleDispatcher", assembly)
        .Interface<IAppLifecycleDispatcher>();
    TypeRegistry::Register<CommonAppHost>(ns, "CommonAppHost", assembly).Interface<IAppHost>();
    // The link to IAppHost is stated once, on CommonAppHost; this class and the next name only
    // their base.
    TypeRegistry::Register<CommonAppHostAndroid>(ns, "CommonAppHostAndroid", assembly).Base<CommonAppHost>();
    TypeRegistry::Register<CommonAppHostDummy>(ns, "CommonAppHostDummy", assembly).Base<CommonAppHost>();
    TypeRegistry::Register<CommonAppHostBehaviour>(ns, "CommonAppHostBehaviour", assembly)
        .Base<Engine::Behaviour>();
}
